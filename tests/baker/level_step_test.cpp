/*
 * Compiles short level texts and bakes whole folders of them, then compares the scenes and tables
 * with expected values. The first tests work on text in memory: where patterns put pieces, and
 * which message a mistake brings. The shape test builds fields straight from the shipped shapes
 * and checks their walls. The last two write level files below the data folder, bake them and read
 * the JSON back, so their sources have to be in place before the bake.
 */
#include "baker/levels/level_step.h"

#include "baker/levels/field.h"
#include "support/own_level.h"

using namespace baker::levels;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

const std::string HEAD = "moves: 20\ngoals: {red: 5}\ncolors: [red, blue]\n";

// Returns the pieces' positions in the order in which the compiled scene lists them, so a
// comparison checks the order as well as the places.
Line PositionsOf(const std::string& placement) {
    const auto scene = CompileLevelText(HEAD + "place: [" + placement + "]").scene;
    Line positions;
    for (const auto& record : scene[0]["StaticObjectGenerator.allStaticObjectDatas"]) {
        const auto& position = record["serializedTransform2D"]["position"];
        positions.emplace_back(position[0].get<double>(), position[1].get<double>());
    }
    return positions;
}

// Tells whether the segments starting at two points of the line cut through each other: the ends
// of each must lie on different sides of the other. Both indices need a following point.
bool Crosses(const Line& line, size_t first, size_t second) {
    const auto isLeft = [&](size_t side, size_t point) {
        const Point along = line[side + 1] - line[side];
        const Point towards = line[point] - line[side];
        // The cross product is positive for a point to the left of the segment. The small
        // threshold counts points on the line as not left, so two segments along one line do not
        // count as crossing.
        return along.x * towards.y - along.y * towards.x > 1e-6;
    };
    return isLeft(first, second) != isLeft(first, second + 1) && isLeft(second, first) != isLeft(second, first + 1);
}

} // namespace

TEST(LevelFiles, PatternsPlaceTheirPiecesInTheOrderOfWriting) {
    // Rows are centred on the given point and stacked upwards: two columns at x 1 stand at 0.5 and
    // 1.5. Mirroring skips the piece at x 0, which would land on itself, so three pieces become
    // five. A ring starts at its top and two pieces face each other, at y 3 and -1 for radius 2
    // about y 1. A map's last row lies at the given height, and its dot leaves a gap.
    const std::pair<const char*, Line> cases[] = {
        {"{put: red, at: [1, 0], count: 2, rows: 2}", {{0.5, 0}, {1.5, 0}, {0.5, 1}, {1.5, 1}}},
        {"{put: red, at: [0, 0], to: [2, 2], count: 3, mirror: true}", {{0, 0}, {1, 1}, {2, 2}, {-1, 1}, {-2, 2}}},
        {"{put: red, at: [0, 1], ring: 2, count: 2}", {{0, 3}, {0, -1}}},
        {"{map: [r . b, '? g'], at: [0, 0]}", {{-1, 1}, {1, 1}, {-0.5, 0}, {0.5, 0}}},
    };
    for (const auto& [placement, expected] : cases) {
        EXPECT_EQ(PositionsOf(placement), expected) << placement;
    }
}

TEST(LevelFiles, AMistakeIsNamedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"feild: cup", "line 4: \"feild\" is none of"},
        {"field: saucer", "line 4: there is no shape"},
        {"place: [{put: red frozen}]", "line 4: \"frozen\" is none of"},
        {"place: [{put: red, at: [5, 0]}]", "in or beyond a wall"},
        {"place: [{put: red}, {put: blue}]", "lies on another piece"},
        {"place: [{map: rw}]", "the legend has no \"w\""},
        {"zones: [{field: cup}, {field: cup}]", "\"gate\" is missing"},
        {"gate: {red: 3}", "the last zone has a floor"},
    };
    for (const auto& [mistake, message] : cases) {
        EXPECT_THAT([&] { CompileLevelText(HEAD + mistake); }, ThrowsMessage<std::runtime_error>(HasSubstr(message)));
    }
}

TEST(LevelFiles, EveryNamedShapeServesAsAFirstAndAsALastZone) {
    for (const auto& [name, shape] : Entry(YAML::Load(Assets::Text("levels/shapes.yaml"))).Members()) {
        SCOPED_TRACE(name.Text());
        // The same shape fills both places, so one field tries it as the first zone and as the
        // last.
        const Field field({shape, shape}, {});
        const Span gate = field.SpanAt(GATE_HEIGHT, name);
        EXPECT_GT(gate.right - gate.left, 2.5);
        const auto nodes = field.WallNodes();
        EXPECT_EQ(nodes.back()["use"], "level/ground");

        // The first node carries the wall as one open line of points, and the last node is the
        // ground.
        Line wall;
        for (const auto& point : nodes.front()["EdgeCollider.points"]) {
            wall.emplace_back(point[0].get<double>(), point[1].get<double>());
        }
        for (size_t first = 0; first + 1 < wall.size(); ++first) {
            // Neighbouring segments share a point, so the comparison starts two further on. Adding
            // to the index instead of subtracting from the size also keeps both loops right for an
            // empty wall.
            for (size_t second = first + 2; second + 1 < wall.size(); ++second) {
                ASSERT_FALSE(Crosses(wall, first, second));
            }
        }
    }
}

TEST(LevelFiles, TheTablesAndTheScenesComeFromTheSameFiles) {
    const baker::Bakery bakery{.assets = Paths::Data() / "assets", .out = Paths::Data() / "baked"};
    // The bake reads its shapes from the assets folder it is given, so the shipped ones are copied
    // there first.
    Files::Write(bakery.assets / "levels/shapes.yaml", Assets::Text("levels/shapes.yaml"));
    for (const char* name : {"1", "2-TestB", "watery-1"}) {
        Files::Write(bakery.assets / fmt::format("levels/{}.yaml", name), HEAD);
    }
    Files::Write(bakery.assets / "levels/2.yaml", HEAD + "rank: Hard");
    baker::BakeLevels(bakery);

    const auto read = [&](const char* file) { return baker::levels::Json::parse(Files::Read(bakery.out / file)); };
    // Entries follow the level numbers, so index 1 is level 2, whose rank Hard is written as 1.
    EXPECT_EQ(read("LevelDatas.json")["levelDatas"][1].dump(),
              R"({"levelName":"Level-2","moveCount":20,"levelRank":1,"mainGoals":[{"id":"bubble_red","value":5}]})");
    // This is a copy, as the two lists are checked for presence and then cut out to leave a short
    // record to compare.
    auto record = read("LevelRemoteDatas.json")["levelDatas"][1];
    EXPECT_TRUE(record.contains("goals") && record.contains("spawnerDatas"));
    record.erase("goals");
    record.erase("spawnerDatas");
    EXPECT_EQ(record.dump(), R"({"lvl":2,"rank":1,"move":20,"per25":18,"med":19,"per75":22,"td":4.0})");
    // The split test's variant goes into a table of its own but keeps the name of the level it
    // replaces.
    EXPECT_EQ(read("Levels/TestB/LevelDatas.json")["levelDatas"][0]["levelName"], "Level-2");
    // The second line is level 2's and agrees with the td of 4.0 in its record above.
    EXPECT_EQ(Files::Read(bakery.out / "LevelBalance/TargetDifficulties.txt"), "2\n4");
    // One scene comes from each of the four level files; the shapes file beside them yields none.
    EXPECT_EQ(baker::FindFiles(bakery.out / "scenes", ".yaml").size(), 4);
    EXPECT_TRUE(std::filesystem::exists(bakery.out / "scenes/levels/WateryLevel-1.yaml"));
}

TEST(LevelFiles, TheRecordCarriesTheGoalsAndDropsThatItCanSayWhole) {
    const baker::Bakery bakery{.assets = Paths::Data() / "assets", .out = Paths::Data() / "baked"};
    Files::Write(bakery.assets / "levels/shapes.yaml", Assets::Text("levels/shapes.yaml"));
    // Each level spoils at most one part of its record. Level 1 can be told whole, level 2 has
    // drops that depend on rank, level 3 has a goal with custom data, and level 4 disagrees with
    // its variant about the goals but not about the colors.
    const std::pair<const char*, std::string> files[] = {
        {"1", HEAD + "limited: {blue: [6, 3]}"},
        // An amount by the player's rank, and a piece with custom data, are the scene's alone.
        {"2", HEAD + "spawn: {blue: [30, 10]}"},
        {"3", "moves: 20\ngoals: {can_toss lives=2: 4}\ncolors: [red]\n"},
        // The record serves the split test's scene too.
        {"4", HEAD},
        {"4-TestB", "moves: 20\ngoals: {blue: 5}\ncolors: [red, blue]\n"},
    };
    for (const auto& [name, text] : files) {
        Files::Write(bakery.assets / fmt::format("levels/{}.yaml", name), text);
    }
    baker::BakeLevels(bakery);
    const auto records = baker::levels::Json::parse(Files::Read(bakery.out / "LevelRemoteDatas.json"))["levelDatas"];

    const auto& first = records[0];
    EXPECT_EQ(first["goals"].dump(), R"([{"ID":"bubble_red","unitState":"Unlocked","value":5}])");
    ASSERT_EQ(first["spawnerDatas"].size(), 1);
    // No amounts are written for level 1's colors, so both drops get the value 20.
    EXPECT_EQ(first["spawnerDatas"][0]["packDatas"].dump(),
              R"([{"ID":"bubble_red","unitState":"Unlocked","value":20},)"
              R"({"ID":"bubble_blue","unitState":"Unlocked","value":20}])");
    // The pair [6, 3] splits into the value and the concurrent value.
    EXPECT_EQ(first["spawnerDatas"][0]["limitedPackDatas"].dump(),
              R"([{"ID":"bubble_blue","unitState":"Unlocked","value":6,"concurrentValue":3}])");
    EXPECT_GT(first["spawnerDatas"][0]["gameUnitLimit"], 0);

    // Levels count from 1 and records from 0.
    const auto has = [&](int number, const char* key) { return records[number - 1].contains(key); };
    EXPECT_TRUE(has(2, "goals"));
    EXPECT_FALSE(has(2, "spawnerDatas"));
    EXPECT_FALSE(has(3, "goals"));
    EXPECT_TRUE(has(3, "spawnerDatas"));
    EXPECT_FALSE(has(4, "goals"));
    EXPECT_TRUE(has(4, "spawnerDatas"));
}
