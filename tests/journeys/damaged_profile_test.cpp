#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/startup/loading/loading_manager.h"
#include "support/journey.h"

#include <fstream>
#include <regex>

namespace {

struct Damage {
    const char* name;
    void (*apply)(const std::string& key);
};

const Damage DAMAGES[] = {
    {"CutText", [](const std::string& key) { Preferences::SetString(key, "{\"a\": [1, \"\xff"); }},
    {"WrongShape", [](const std::string& key) { Preferences::SetString(key, "[null, {}, -3]"); }},
    {"NegativeNumber", [](const std::string& key) { Preferences::SetInt(key, -2'000'000'000); }},
    {"HugeNumber", [](const std::string& key) { Preferences::SetInt(key, std::numeric_limits<int>::max()); }},
};

/// What a damaged key may change besides itself, because it follows from that key by design.
const std::multimap<std::string, std::string> FOLLOWERS = {
    // A new version of the time controller starts its timer and its server time again.
    {"TimeControllerVersion", "ClientTimer"},
    {"TimeControllerVersion", "LastSyncedServerTime"},
    // A level that was left unfinished is charged as a loss, which breaks the win streak.
    {"InGameState", "GameplayHistory"},
    {"InGameState", "WinStreakData"},
    // Without its progress the player is taken into a level, as a new one is, and may reach the teams.
    {"LastSubmittedLevel", "InGameState"},
    {"LastSubmittedLevel", "GameplayHistory"},
    {"LastSubmittedLevel", "TeamServiceState"},
    // A player past the win streaks' levels has them introduced; one below the quests' levels keeps no quests.
    {"LastSubmittedLevel", "WinStreakData"},
    {"LastSubmittedLevel", "QuestSystemData"},
    // Without its record the first season pass starts again, and marks the start as not bought.
    {"InGameEventDatas", "ZudOrivExpireDate"},
};

/// The values that a default must never stand in for, with the damages that they cannot be read through: the whole
/// file is set aside with them and told of, as a damaged file is, and the others are kept there.
const std::set<std::pair<std::string, std::string>> SETS_THE_SAVE_ASIDE = {
    {"GoldCount", "CutText"},
    {"GoldCount", "WrongShape"},
    // The most gold that an int holds is a balance all the same.
    {"GoldCount", "NegativeNumber"},
    {"LastSubmittedLevel", "CutText"},
    {"LastSubmittedLevel", "WrongShape"},
    {"LastSubmittedLevel", "NegativeNumber"},
    {"LastSubmittedLevel", "HugeNumber"},
};

/// The records kept as text that a new one must never stand in for, as above: each of the damages sets the save aside.
const std::set<std::string> RECORDS_THAT_SET_THE_SAVE_ASIDE = {"ClaimedAvatars",
                                                               "CollectedSpecialLevelIndexes",
                                                               "CollectedSpecialTimePeriodGifts",
                                                               "DailyBonusData",
                                                               "EventTrackingProperties",
                                                               "Guides",
                                                               "InAppPurchaseData",
                                                               "InGameEventDatas",
                                                               "InventoryData",
                                                               "LifeData",
                                                               "MiniGameSystemData",
                                                               "QuestSystemData",
                                                               "SpecialOffers",
                                                               "StarterPackDatas",
                                                               "StoreData",
                                                               "WinStreakData"};

bool SetsTheSaveAside(const std::string& key, const std::string& damage) {
    return SETS_THE_SAVE_ASIDE.contains({key, damage}) || RECORDS_THAT_SET_THE_SAVE_ASIDE.contains(key);
}

bool Follows(const std::string& key, const std::string& otherKey) {
    const auto [first, last] = FOLLOWERS.equal_range(key);
    return std::any_of(first, last, [&](const auto& pair) { return pair.second == otherKey; });
}

/// Every key that the game can store: those of the profile at hand, and those that other play would add. The declared
/// ones are read from their headers, so that a key added there is garbled too.
std::vector<std::string> EveryStoredKey() {
    std::set<std::string> keys;
    for (const std::string& key : Preferences::Keys()) {
        keys.insert(key);
    }
    const std::filesystem::path sources = std::filesystem::canonical(Paths::Assets()).parent_path() / "src/game";
    const std::regex declaration(R"re(constexpr char \w+\[\] = "(\w+)";)re");
    for (const char* header : {"foundation/storage/playerpref_keys.h", "debug/debugger.h"}) {
        std::ifstream declarations(sources / header);
        EXPECT_TRUE(declarations) << header;
        for (std::string line; std::getline(declarations, line);) {
            if (std::smatch match; std::regex_search(line, match, declaration)) {
                keys.insert(match[1]);
            }
        }
    }
    return {keys.begin(), keys.end()};
}

std::map<std::string, std::string> StoredValues() {
    std::map<std::string, std::string> values;
    for (const std::string& key : Preferences::Keys()) {
        values[key] = Preferences::Show(key);
    }
    return values;
}

/// The key under which the developer's panel stores its switches, and every switch on, as the panel writes them.
constexpr char DEVELOPER_PANEL_SWITCHES[] = "DebuggerModulesSettings";
constexpr char DEVELOPER_PANEL_SWITCHED_ON[] =
    R"({"EventLogger":true,"BoosterTutorial":true,"LevelManager":true,"TutorialManager":true,"GameZoneProfiler":true,)"
    R"("MenuFlowController":true,"RemoteDataController":true,"WinStreakSystem":true,"InGameEventSystem":true,)"
    R"("PowerUpTutorialSystem":true,"ZubZorphAPI":true,"EngineLogger":true,"MultiTouch":true,"EventTrackingAPI":true,)"
    R"("ServerTime":true})";

/// Past the levels at which the events, the quests, the streaks, the daily bonus and spin, the teams and the
/// mini-games open, so that the profile holds their records.
constexpr int PROFILE_LEVEL = 45;

class DamagedProfile : public Journey, public testing::WithParamInterface<Damage> {
protected:
    /// Starts the game again, killed, on a copy of the intact profile with one key damaged, or none.
    void RestartOnCopy(const std::string& name, const std::string& damagedKey) {
        const std::filesystem::path copy = intact / name;
        std::filesystem::create_directory(copy);
        copies.insert(name);
        // With the downloaded files, which the profile's events need, but not the other copies.
        for (const auto& entry : std::filesystem::directory_iterator(intact)) {
            if (entry.is_regular_file()) {
                std::filesystem::copy(entry, copy);
            } else if (entry.is_directory() && !copies.contains(entry.path().filename().string())) {
                std::filesystem::copy(entry, copy / entry.path().filename(), std::filesystem::copy_options::recursive);
            }
        }
        SwitchDevice(name);
        if (!damagedKey.empty()) {
            GetParam().apply(damagedKey);
        }
        Step();
        KillAndRestart();

        WaitUntilTrue("the game to start", [this] {
            const std::string& scene = SceneLoader::ActiveName();
            return scene == LoadingManager::MENU_SCENE || scene.starts_with("Level-") || CanTap("GDPRPanel/Accept") ||
                   IsVisible("SaveNotice/Notice");
        });
        WaitSeconds(1.5f);
    }

    std::filesystem::path intact;
    std::set<std::string> copies;
};

TEST_P(DamagedProfile, StartsAndKeepsItsOtherKeys) {
    StartAtLevel(PROFILE_LEVEL);
    DismissPopUps();
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    // The developer's panel keeps its switches in the profile: here as it stores them with multi-touch switched on.
    // The profile is given the record, rather than the panel's touches, so that the optimised build, which has no
    // panel, keeps a record that a development build left as the other keys.
    Preferences::SetString(DEVELOPER_PANEL_SWITCHES, DEVELOPER_PANEL_SWITCHED_ON);
    Restart();
    DismissPopUps();
    const std::vector<std::string> keys = EveryStoredKey();
    ASSERT_GT(keys.size(), 100u);
    const std::map<std::string, std::string> before = StoredValues();
    // The records of the events, the quests, the streaks, the shop, the mini-games and the developer's panel are there
    // to be damaged, and to be kept when another is.
    for (const char* record :
         {"InGameEventDatas", "ZudOrivExpireDate", "QuestSystemData", "WinStreakData", "StoreData", "SpecialOffers",
          "StarterPackDatas", "MiniGameSystemData", "TeamServiceState", DEVELOPER_PANEL_SWITCHES}) {
        EXPECT_TRUE(before.contains(record)) << record;
    }
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    const int levelsWon = UserDataController::Instance()->lastSubmittedLevel;
    intact = Paths::Data();
    // Without the server nothing changes the intact profile while it is copied, or mends a damaged one. The downloads
    // stay within reach: the season pass of these levels checks its catalog at each start.
    SetFailing("server", true);

    // What a start changes of an intact profile, such as the session's time, may change after a damaged one too. The
    // first copy lets the intact profile's own run end, which changes it too.
    RestartOnCopy("Ended", "");
    RestartOnCopy("Intact", "");
    std::set<std::string> changedByAStart;
    for (const auto& [key, value] : StoredValues()) {
        if (!before.contains(key) || before.at(key) != value) {
            changedByAStart.insert(key);
        }
    }

    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        RestartOnCopy(key, key);
        EXPECT_THAT(Log::TakeExceptions(), testing::IsEmpty());
        if (SetsTheSaveAside(key, GetParam().name)) {
            EXPECT_THAT(TextOf("SaveNotice/Notice/Message"), testing::HasSubstr("Your saved game was damaged"));
            EXPECT_FALSE(Preferences::SetAsideFile().empty());
            continue;
        }
        EXPECT_TRUE(Preferences::SetAsideFile().empty());
        EXPECT_TRUE(key == "GoldCount" || CurrencySystem::Instance()->GetGoldCount() == gold);
        EXPECT_TRUE(key == "LastSubmittedLevel" || UserDataController::Instance()->lastSubmittedLevel == levelsWon);
        const std::map<std::string, std::string> after = StoredValues();
        for (const auto& [otherKey, value] : before) {
            if (otherKey != key && !Follows(key, otherKey)) {
                if (!after.contains(otherKey)) {
                    ADD_FAILURE() << otherKey << " was lost";
                    continue;
                }
                EXPECT_TRUE(changedByAStart.contains(otherKey) || after.at(otherKey) == value)
                    << otherKey << " changed from " << value << " to " << after.at(otherKey);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachKey, DamagedProfile, testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return info.param.name; });

} // namespace
