#include "engine/platform/paths.h"
#include "game/level/content/level_data.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"
#include "support/journey.h"

namespace {

/// Far more than the bot needs for any level that can be won. It is given them at once, so that it never runs out.
constexpr int PLENTY_OF_MOVES = 150;
/// Watery levels are played with a profile that is past the tutorials.
constexpr int SEASONED_PROFILE = 30;
constexpr std::string_view WATERY_PREFIX = "watery-";

/// The piggy banks stand on shelves and on the floor of the jar.
constexpr int PIGGY_BANK_LEVEL = 29;

/// "7", "2-TestB", "watery-3" and so on.
std::vector<std::string> LevelFiles() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(Paths::Assets() / "levels")) {
        const std::string name = file.path().stem();
        if (file.path().extension() == ".yaml" && name.find_first_of("0123456789") != std::string::npos) {
            names.push_back(name);
        }
    }
    std::ranges::sort(names);
    return names;
}

std::string CaseName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::ranges::replace(name, '-', '_');
    return name;
}

class EveryLevel : public Journey, public testing::WithParamInterface<std::string> {};

} // namespace

TEST_P(EveryLevel, IsFinishedByTheBot) {
    const std::string& file = GetParam();
    const bool isWatery = file.starts_with(WATERY_PREFIX);
    StartAtLevel(isWatery ? SEASONED_PROFILE : std::stoi(file));
    EnterScene(isWatery ? "WateryLevel-" + file.substr(WATERY_PREFIX.size()) : "Level-" + file);
    WaitUntilPlaying();

    InputManager::Instance()->SetMovesLeft(PLENTY_OF_MOVES);
    EXPECT_TRUE(PlayLevel());
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::ValuesIn(LevelFiles()), CaseName);

// A player who sees piggy banks left when the goal ticks believes that some of them never counted.
TEST_F(Journey, APiggyBankGoalTakesEveryPiggyBankOnTheBoard) {
    StartAtLevel(PIGGY_BANK_LEVEL);
    EnterScene(fmt::format("Level-{}", PIGGY_BANK_LEVEL));
    WaitUntilPlaying();
    InputManager::Instance()->SetMovesLeft(PLENTY_OF_MOVES);

    const std::shared_ptr<LevelData> level = LevelManager::Instance()->GetCurrentLevel();
    while (!level->IsCompleted() && InputManager::Instance()->GetMovesLeft() > 0) {
        PlayTurn();
    }
    ASSERT_TRUE(level->IsCompleted());
    const auto& field = UnitsController::Instance()->allActiveUnits;
    EXPECT_EQ(std::ranges::count_if(field, [](const Ref<Unit>& unit) { return unit->unitType == UnitType::Piggy; }), 0);
}
