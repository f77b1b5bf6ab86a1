#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/startup/loading/loading_manager.h"
#include "support/journey.h"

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

class DamagedProfile : public Journey, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedProfile, StartsAndKeepsItsOtherKeys) {
    StartAtLevel(14);
    DismissPopUps();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    DismissPopUps();
    Restart();
    DismissPopUps();
    const std::vector<std::string> keys = Preferences::Keys();
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    const int levelsWon = UserDataController::Instance()->lastSubmittedLevel;
    const std::filesystem::path intact = Paths::Data();
    // Without the server nothing changes the intact profile while it is copied, or mends a damaged one.
    SetFailing("network", true);

    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::filesystem::create_directory(intact / key);
        for (const auto& file : std::filesystem::directory_iterator(intact)) {
            if (file.is_regular_file()) {
                std::filesystem::copy(file, intact / key);
            }
        }
        SwitchDevice(key);
        GetParam().apply(key);
        Step();
        KillAndRestart();

        WaitUntilTrue("the game to start", [this] {
            const std::string& scene = SceneLoader::ActiveName();
            return scene == LoadingManager::MENU_SCENE || scene.starts_with("Level-") || CanTap("GDPRPanel/Accept");
        });
        WaitSeconds(1.5f);
        EXPECT_THAT(Log::TakeExceptions(), testing::IsEmpty());
        EXPECT_TRUE(key == "GoldCount" || CurrencySystem::Instance()->GetGoldCount() == gold);
        EXPECT_TRUE(key == "LastSubmittedLevel" || UserDataController::Instance()->lastSubmittedLevel == levelsWon);
    }
}

INSTANTIATE_TEST_SUITE_P(EachKey, DamagedProfile, testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return info.param.name; });

} // namespace
