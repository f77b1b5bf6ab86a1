#include "baker/levels/level.h"

#include "baker/levels/locks.h"
#include "baker/levels/placement.h"

#include <fmt/format.h>

namespace baker::levels {

namespace {

const std::vector<std::string> LEVEL_KEYS = {"moves",  "rank", "difficulty", "goals",
                                             "legend", "rise", "footer",     "zones"};
/// At the top of a file with `zones`, these stand for each zone that lacks them.
const std::vector<std::string> SHARED_ZONE_KEYS = {"field", "colors", "spawn", "fill", "limit"};
const std::vector<std::string> OWN_ZONE_KEYS = {"limited", "drop",   "place", "walls",      "chains",
                                                "locks",   "covers", "gate",  "unclickable"};

struct Rank {
    std::string name;
    double difficulty;
};
const std::vector<Rank> RANKS = {{"Normal", 2}, {"Hard", 4}, {"VeryHard", 6}};

constexpr double ZONE_RANGE = 10;
constexpr double SPAWN_HEIGHT = 12;
constexpr double SPAWN_MARGIN = 0.7;
constexpr int SHARE_OF_A_COLOR = 20;
constexpr double DEFAULT_FILL = 4;
/// In a settled pile.
constexpr double BUBBLES_PER_SQUARE_UNIT = 1.02;
/// A piece's centre must lie this far from the walls and from other centres.
constexpr double LEAST_DEPTH = 0.35;
constexpr double LEAST_DISTANCE = 0.7;

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<Entry> ZonesOf(const Entry& file) {
    const std::vector<std::string> zoneKeys = Joined(SHARED_ZONE_KEYS, OWN_ZONE_KEYS);
    file.Allow(Joined(LEVEL_KEYS, file["zones"] ? SHARED_ZONE_KEYS : zoneKeys));
    for (const Entry& zone : file["zones"].Items()) {
        zone.Allow(zoneKeys);
    }
    const std::vector<Entry> zones = file["zones"].Or(file).Items();
    if (zones.empty()) {
        file.Fail("a level needs a zone");
    }
    return zones;
}

Field FieldOf(const Entry& file, const std::vector<Entry>& zones, const Entry& namedShapes) {
    std::vector<Entry> shapes;
    for (const Entry& zone : zones) {
        shapes.push_back(zone["field"].Or(file["field"]).Or(namedShapes["cup"]));
    }
    return Field(shapes, namedShapes);
}

/// Gathers the records and nodes of a level's scene, zone by zone.
class SceneWriter {
public:
    SceneWriter(const Entry& file, const Entry& namedShapes)
        : file(file), zones(ZonesOf(file)), field(FieldOf(file, zones, namedShapes)) {}

    /// The scene's one root, around what is known of its generator.
    Json Write(Json generator) {
        for (zoneIndex = 0; zoneIndex < zones.size(); ++zoneIndex) {
            AddZone();
            generator["gameZones"].push_back(ZoneName());
        }
        if (decorations.empty()) {
            DecorateCorners();
        }
        generator["levelContainsImperviousObjects"] = HasImperviousChain();
        return {{"use", "level/level"},
                {"components", Json::array({{{"LevelGenerator", generator}}})},
                {"StaticObjectGenerator.allStaticObjectDatas", pieces},
                {"MapGenerator.obstacleDatas", obstacles},
                {"MapGenerator.propellerDatas", propellers},
                {"ForegroundObjectsController.objectDatas", decorations},
                {"PadlockAndChainGenerator.padlockDatas", locks},
                {"PadlockAndChainGenerator.chainObjectDatas", chains},
                {"PadlockAndChainGenerator.customShapedListeners", coverNames},
                {"set", {{"Back", field.BackNode()}, {"Map", {{"children", field.WallNodes()}}}}},
                {"children", children}};
    }

    /// The spawner of each zone, in zone order, once the scene is written.
    Json spawners = Json::array();

private:
    const Entry& Zone() const { return zones[zoneIndex]; }
    Entry Shared(const std::string& key) const { return Zone()[key].Or(file[key]); }
    Point Center() const { return CenterOfZone(zoneIndex); }
    std::string ZoneName() const { return fmt::format("Zone{}", zoneIndex + 1); }
    double Range() const { return ZONE_RANGE + file["rise"].Number(0); }

    void AddZone() {
        taken.clear();
        for (const Entry& wall : Zone()["walls"].Items()) {
            field.AddInnerWall(wall, Center());
        }
        for (const Placed& placed : Placements(Zone())) {
            Place(placed);
        }
        AddLocks();
        AddUnclickableAreas();
        children.push_back({{"name", ZoneName()},
                            {"use", "level/zone"},
                            {"at", ToJson(Center())},
                            {"GameZone.range", Range()},
                            {"GameZone.spawnZones", SpawnLines()},
                            {"components", Json::array({{{"GameUnitSpawner", spawners.emplace_back(Spawner())}}})}});
    }

    std::vector<Placed> Placements(const Entry& owner) const {
        return ReadPlacements(owner["place"], file["legend"], Shared("colors"));
    }

    void Place(const Placed& placed) {
        const Json record = placed.thing.Record(Center() + placed.position, Center());
        switch (placed.thing.GetKind()) {
        case Thing::Kind::Piece:
            Claim(placed);
            return pieces.push_back(record);
        case Thing::Kind::Obstacle:
            return obstacles.push_back(record);
        case Thing::Kind::Propeller:
            return propellers.push_back(record);
        case Thing::Kind::Decoration:
            return decorations.push_back(record);
        }
    }

    void Claim(const Placed& piece) {
        const auto fail = [&](std::string_view problem) {
            piece.thing.Fail(fmt::format("{} at [{:.3g}, {:.3g}] {}", piece.thing.Id(), piece.position.x,
                                         piece.position.y, problem));
        };
        if (field.DepthOf(Center() + piece.position) < LEAST_DEPTH) {
            fail("is in or beyond a wall");
        }
        if (std::abs(piece.position.y) > Range()) {
            fail("is outside its zone");
        }
        for (const Point other : taken) {
            if (glm::distance(other, piece.position) < LEAST_DISTANCE) {
                fail("lies on another piece");
            }
        }
        taken.push_back(piece.position);
    }

    void AddLocks() {
        const LockReader reader(field, Center(), ZoneName());
        for (const Entry& chain : Zone()["chains"].Items()) {
            chains.push_back(reader.FreeChain(chain));
        }
        for (const Entry& lock : Zone()["locks"].Items()) {
            locks.push_back(reader.Lock(lock));
        }
        for (const Entry& cover : Zone()["covers"].Items()) {
            Json covered = Json::array();
            for (const Placed& placed : Placements(cover)) {
                Claim(placed);
                covered.push_back(placed.thing.Record(Center() + placed.position, Center()));
            }
            coverNames.push_back(fmt::format("Cover{}", coverNames.size() + 1));
            children.push_back(reader.Cover(cover, covered));
            children.back()["name"] = coverNames.back();
        }
        AddGate(reader);
    }

    /// What lies in such an area is placed as usual; only a tap cannot reach it.
    void AddUnclickableAreas() {
        for (const Entry& area : Zone()["unclickable"].Items()) {
            area.Allow({"at", "size", "points", "mirror"});
            const Point center = area.Required("at").Pair();
            const Corners corners = ReadArea(area, center);
            std::vector<std::pair<Point, Corners>> copies{{center, corners}};
            if (area["mirror"].Flag()) {
                copies.emplace_back(Point(-center.x, center.y), Mirrored(corners));
            }
            for (const auto& [at, around] : copies) {
                const Line outline = CounterClockwise(Rounded(around, true));
                // Its sign hangs on the top edge, clear of what lies inside.
                const double top =
                    std::ranges::max(outline | std::views::transform([](Point point) { return point.y; }));
                children.push_back({{"name", fmt::format("Unclickable{}", ++unclickableCount)},
                                    {"use", "level/unclickable_zone"},
                                    {"at", ToJson(Center() + at)},
                                    {"SpriteShape.points", ToSpline(outline)},
                                    {"PolygonCollider.points", ToJson(outline)},
                                    {"set", {{"Badge", {{"at", ToJson(Point(0, top))}}}}}});
            }
        }
    }

    void AddGate(const LockReader& reader) {
        if (zoneIndex + 1 == zones.size()) {
            if (Zone()["gate"]) {
                Zone()["gate"].Fail("the last zone has a floor, and no gate");
            }
            return;
        }
        const Entry gate = Zone().Required("gate");
        if (gate.IsMap()) {
            locks.push_back(reader.Gate(gate));
        } else if (gate.Text() != "own") {
            AddRowAcrossGate(gate);
        }
    }

    void AddRowAcrossGate(const Entry& gate) {
        Thing block(gate);
        block.Pin();
        const Span span = field.SpanAt(Center().y + GATE_HEIGHT, gate);
        const int count = static_cast<int>(span.right - span.left + 0.05);
        for (int index = 0; index < count; ++index) {
            Place({block, {std::lerp(span.left, span.right, (index + 0.5) / count), GATE_HEIGHT}});
        }
    }

    Json SpawnLines() const {
        const double height = Center().y + SPAWN_HEIGHT;
        const Span span = field.SpanAt(height, Zone());
        const Point whole(span.left + SPAWN_MARGIN, span.right - SPAWN_MARGIN);
        Json lines = Json::array();
        for (const Point ends : Zone()["drop"] ? Zone()["drop"].Points() : Line{whole}) {
            if (ends[0] < span.left + LEAST_DEPTH || ends[1] > span.right - LEAST_DEPTH) {
                Zone()["drop"].Fail("pieces would drop outside the walls");
            }
            lines.push_back({{"startPoint", ToJson(Point(ends[0], height))},
                             {"endPoint", ToJson(Point(ends[1], height))},
                             {"targetPoint", ToJson(Point((ends[0] + ends[1]) / 2, height - 3))}});
        }
        return lines;
    }

    Json EndlessPacks() const {
        Json packs = Json::array();
        for (const Entry& color : Shared("colors").Items()) {
            if (!Shared("spawn")[color.Text()]) {
                packs.push_back(Thing(color).Pack(SHARE_OF_A_COLOR));
            }
        }
        for (const auto& [unit, share] : Shared("spawn").Members()) {
            const Point bySkill = share.Pair();
            Json pack = Thing(unit).Pack(static_cast<int>(bySkill[1]));
            pack.update({{"multipleValue", share.IsList()}, {"valueMax", bySkill[0]}, {"valueMin", bySkill[1]}});
            packs.push_back(pack);
        }
        if (packs.empty()) {
            Zone().Fail("nothing falls: give \"colors\" or \"spawn\"");
        }
        return packs;
    }

    /// The first zone counts its placed pieces against its limit. The others count what comes down from above.
    Json Spawner() const {
        const bool countsPlaced = zoneIndex == 0;
        const double bottom = zoneIndex + 1 == zones.size() ? -ZONE_RANGE : GATE_HEIGHT + 0.5;
        const double area = field.AreaBetween(Center().y + bottom, Center().y + Shared("fill").Number(DEFAULT_FILL));
        double room = area * BUBBLES_PER_SQUARE_UNIT - static_cast<double>(countsPlaced ? 0 : taken.size());
        Json limitedPacks = Json::array();
        for (const auto& [unit, amounts] : Zone()["limited"].Members()) {
            const Point totalAndAtOnce = amounts.Pair();
            limitedPacks.push_back(Thing(unit).Pack(static_cast<int>(totalAndAtOnce[0])));
            limitedPacks.back()["maxActiveUnitCount"] = totalAndAtOnce[1];
            room -= totalAndAtOnce[1];
        }
        return {{"includeStaticObjects", countsPlaced},
                {"gameUnitLimit", Shared("limit").Count(static_cast<int>(room))},
                {"gameUnitPacks", EndlessPacks()},
                {"limitedGameUnitPacks", limitedPacks}};
    }

    /// Plants the corners beside the last floor, as far as its shape leaves room.
    void DecorateCorners() {
        struct Spot {
            const char* text;
            Point foot;
            double radius;
        };
        static const Spot SPOTS[] = {
            {"decor_large", {4.8, -8.1}, 1.3}, {"decor_medium", {5.1, -8.1}, 0.7}, {"decor_small", {5.3, -8.1}, 0.3}};
        for (const double side : {-1, 1}) {
            for (const Spot& spot : SPOTS) {
                const Point foot = CenterOfZone(zones.size() - 1) + spot.foot * Point(side, 1);
                if (field.DepthOf(foot + Point(0, spot.radius)) < -spot.radius) {
                    decorations.push_back(
                        Thing(fmt::format("{} look={}", spot.text, int(side > 0)), {}).Record(foot, {}));
                    break;
                }
            }
        }
    }

    bool HasImperviousChain() const {
        const auto anyIn = [](const Json& records) {
            return std::ranges::any_of(records, [](const Json& chain) { return chain["chainType"] == "Impervious"; });
        };
        return anyIn(chains) ||
               std::ranges::any_of(locks, [&](const Json& lock) { return anyIn(lock["chainObjectDatas"]); });
    }

    Entry file;
    std::vector<Entry> zones;
    Field field;
    size_t zoneIndex = 0;
    /// Where the pieces of the zone at hand lie.
    std::vector<Point> taken;

    Json children = Json::array();
    Json pieces = Json::array();
    Json obstacles = Json::array();
    Json propellers = Json::array();
    Json decorations = Json::array();
    Json locks = Json::array();
    Json chains = Json::array();
    Json coverNames = Json::array();
    int unclickableCount = 0;
};

int ReadRank(const Entry& rank) {
    const auto found = rank ? std::ranges::find(RANKS, rank.Text(), &Rank::name) : RANKS.begin();
    if (found == RANKS.end()) {
        rank.Fail("expected Normal, Hard or VeryHard");
    }
    return static_cast<int>(found - RANKS.begin());
}

} // namespace

Level CompileLevel(const Entry& file, int number, const Entry& namedShapes) {
    SceneWriter writer(file, namedShapes);
    Level level{.rank = ReadRank(file["rank"]), .moves = file.Required("moves").Count()};
    level.difficulty = file["difficulty"].Number(RANKS[level.rank].difficulty);

    Json goalPacks = Json::array();
    for (const auto& [unit, count] : file["goals"].Members()) {
        goalPacks.push_back(Thing(unit).Pack(count.Count()));
        level.goals.push_back({{"id", Thing(unit).Id()}, {"value", count.Count()}});
    }
    level.scene = Json::array({writer.Write({{"levelIndex", number},
                                             {"levelRank", RANKS[level.rank].name},
                                             {"moveCount", level.moves},
                                             {"targetDifficulty", level.difficulty},
                                             {"gameUnitPacks", goalPacks},
                                             {"showFooter", file["footer"].Flag()},
                                             {"isWaterModeActive", bool(file["rise"])},
                                             {"waterEndPosition", ToJson(Point(0, file["rise"].Number(0)))}})});
    level.goalPacks = std::move(goalPacks);
    level.spawners = std::move(writer.spawners);
    return level;
}

} // namespace baker::levels
