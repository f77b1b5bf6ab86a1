#include "baker/levels/level_step.h"

#include "baker/jobs.h"
#include "baker/levels/level.h"

#include <cmath>
#include <fmt/format.h>
#include <regex>

namespace baker {

namespace {

using levels::Entry;
using levels::Json;
using levels::Level;

constexpr char SHAPES_FILE[] = "shapes.yaml";

/// What the stronger and the weaker players get, beyond the moves of the file.
constexpr int MOVES_OF_RANK_1 = -2;
constexpr int MOVES_OF_RANK_2 = -1;
constexpr int MOVES_OF_RANK_4 = 2;

/// One file: "12", "watery-3", or "12-TestB" for the players of a split test.
struct Source {
    explicit Source(Path file) : path(std::move(file)) {
        static const std::regex NAME(R"((watery-)?([1-9]\d{0,3})(?:-(Test\w))?)");
        const std::string stem = path.stem();
        std::smatch parts;
        if (!std::regex_match(stem, parts, NAME)) {
            throw std::runtime_error(fmt::format("{}: expected a name such as 12 or watery-3", path.string()));
        }
        isWatery = parts[1].matched;
        number = std::stoi(parts[2]);
        variant = parts[3];
    }

    std::string SceneName() const {
        return fmt::format("{}Level-{}{}{}", isWatery ? "Watery" : "", number, variant.empty() ? "" : "-", variant);
    }

    Path path;
    bool isWatery = false;
    int number = 0;
    std::string variant;
    Level level;
};

Entry Load(const Path& file) {
    return Entry(YAML::Load(ReadFile(file)));
}

Json TableEntry(int number, const Level& level) {
    return {{"levelName", fmt::format("Level-{}", number)},
            {"moveCount", level.moves},
            {"levelRank", level.rank},
            {"mainGoals", level.goals}};
}

/// The record's form of packs of the scene, or null when it cannot say them whole: it has no custom data, and no
/// amount that depends on the player's rank. `atOnce` names the member that becomes the pack's `concurrentValue`.
Json RemotePacks(const Json& packs, const char* atOnce = nullptr) {
    Json remote = Json::array();
    for (const Json& pack : packs) {
        if (pack.contains("customData") || pack.value("multipleValue", false)) {
            return nullptr;
        }
        Json entry = {{"ID", pack["gameUnit"]}, {"unitState", pack["unitState"]}, {"value", pack["value"]}};
        if (atOnce) {
            const double count = pack[atOnce];
            if (count != std::round(count)) {
                return nullptr;
            }
            entry["concurrentValue"] = std::lround(count);
        }
        remote.push_back(std::move(entry));
    }
    return remote;
}

/// The goals and the zones' drops, each where the record can say it whole. In play they take the place of the scene's.
Json TunedPacks(const Level& level) {
    Json tuned = Json::object();
    if (Json goals = RemotePacks(level.goalPacks); !goals.is_null() && !goals.empty()) {
        tuned["goals"] = std::move(goals);
    }
    Json spawners = Json::array();
    for (const Json& spawner : level.spawners) {
        Json packs = RemotePacks(spawner["gameUnitPacks"]);
        Json limited = RemotePacks(spawner["limitedGameUnitPacks"], "maxActiveUnitCount");
        if (packs.is_null() || limited.is_null()) {
            return tuned;
        }
        spawners.push_back({{"gameUnitLimit", spawner["gameUnitLimit"]},
                            {"packDatas", std::move(packs)},
                            {"limitedPackDatas", std::move(limited)}});
    }
    if (!spawners.empty()) {
        tuned["spawnerDatas"] = std::move(spawners);
    }
    return tuned;
}

/// The record serves the split tests' scenes of the level too, so it leaves out the packs in which one differs.
Json RemoteRecord(int number, const Level& level, const std::vector<const Level*>& variants) {
    Json record = {{"lvl", number},
                   {"rank", level.rank},
                   {"move", level.moves},
                   {"per25", level.moves + MOVES_OF_RANK_1},
                   {"med", level.moves + MOVES_OF_RANK_2},
                   {"per75", level.moves + MOVES_OF_RANK_4},
                   {"td", level.difficulty}};
    Json tuned = TunedPacks(level);
    for (const Level* variant : variants) {
        const Json theirs = TunedPacks(*variant);
        for (const char* key : {"goals", "spawnerDatas"}) {
            if (tuned.contains(key) && (!theirs.contains(key) || theirs[key] != tuned[key])) {
                tuned.erase(key);
            }
        }
    }
    record.update(tuned);
    return record;
}

/// The tables go by position, so a number without a file gets an empty entry, which the asset check reports.
void WriteTables(const Path& out, const std::map<int, const Level*>& classic,
                 const std::map<int, std::vector<const Level*>>& variantsByNumber) {
    const Level missing{.difficulty = 1};
    const int count = classic.empty() ? 0 : classic.rbegin()->first;
    Json table = Json::array();
    Json remote = Json::array();
    Json replays = Json::array();
    std::vector<double> difficulties;
    for (int number = 1; number <= count; ++number) {
        const Level& level = classic.contains(number) ? *classic.at(number) : missing;
        table.push_back(TableEntry(number, level));
        const auto variants = variantsByNumber.find(number);
        remote.push_back(RemoteRecord(
            number, level, variants != variantsByNumber.end() ? variants->second : std::vector<const Level*>{}));
        difficulties.push_back(level.difficulty);
        if (number > count / 2 && classic.contains(number)) {
            replays.push_back(number);
        }
    }
    WriteIfChanged(out / "LevelDatas.json", Json{{"levelDatas", table}, {"replayedLevels", replays}}.dump());
    WriteIfChanged(out / "LevelBalance/TargetDifficulties.txt", fmt::format("{}", fmt::join(difficulties, "\n")));
    const std::string version = Hash({remote.dump()}).substr(0, 8);
    WriteIfChanged(out / "LevelRemoteDatas.json", Json{{"version", version}, {"levelDatas", remote}}.dump());
}

void WriteVariantTables(const Path& folder, const std::map<std::string, Json>& variants) {
    std::vector<Path> written;
    for (const auto& [variant, entries] : variants) {
        written.push_back(folder / variant / "LevelDatas.json");
        WriteIfChanged(written.back(), Json{{"levelDatas", entries}}.dump());
    }
    RemoveAllBut(folder, written);
}

} // namespace

void BakeLevels(const Bakery& bakery) {
    const Path folder = bakery.assets / "levels";
    const Path sceneFolder = bakery.out / "scenes/levels";
    std::vector<Source> sources;
    std::vector<Path> scenes;
    for (const Path& file : FindFiles(folder, ".yaml")) {
        if (file.filename() != SHAPES_FILE) {
            scenes.push_back(sceneFolder / (sources.emplace_back(file).SceneName() + ".yaml"));
        }
    }
    RunInParallel(sources.size(), [&](size_t index) {
        Source& source = sources[index];
        Blaming(source.path, [&] {
            // Parsed for each level, as reading a parsed document is not safe from several threads.
            source.level = levels::CompileLevel(Load(source.path), source.number, Load(folder / SHAPES_FILE));
        });
        WriteIfChanged(scenes[index], source.level.scene.dump());
    });
    RemoveAllBut(sceneFolder, scenes);

    std::map<int, const Level*> classic;
    std::map<std::string, Json> variants;
    std::map<int, std::vector<const Level*>> variantsByNumber;
    for (const Source& source : sources) {
        if (!source.isWatery && source.variant.empty()) {
            classic[source.number] = &source.level;
        } else if (!source.isWatery) {
            variants[source.variant].push_back(TableEntry(source.number, source.level));
            variantsByNumber[source.number].push_back(&source.level);
        }
    }
    WriteTables(bakery.out, classic, variantsByNumber);
    WriteVariantTables(bakery.out / "Levels", variants);
}

} // namespace baker
