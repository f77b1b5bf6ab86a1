/*
 * Introduces the golden streak by opening its panel with input switched off, then completes the
 * waiting tutorial command and gives input back after a short pause. It can be displayed while the
 * streak's state is ReadyToInfo.
 */
#include "game/daily/win_streaks/golden_win_streak_tutorial.h"

#include "game/daily/win_streaks/win_streak_system.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"

REGISTER_TYPE(GoldenWinStreakTutorial);

namespace {

/// Keeps the touch that started the tutorial from reaching the panel.
constexpr int INPUT_PAUSE_MS = 200;

} // namespace

bool GoldenWinStreakTutorial::Displayable() {
    const Ref<GoldenStreak>& golden = WinStreakSystem::Instance()->GoldenStreak();
    return golden && golden->State() == SystemState::ReadyToInfo;
}

void GoldenWinStreakTutorial::CompleteCommand() {
    // The member is emptied before Complete runs, so a second call, even one made from within
    // Complete, finds nothing to finish.
    if (const auto finished = std::exchange(command, nullptr)) {
        finished->Complete();
    }
}

Task GoldenWinStreakTutorial::SetStepActive(Step step) {
    CommonSignals::SetInputState(false);
    if (step == Step::OpenPanel) {
        const Ref<GameManager>& game = GameManager::Instance();
        MenuCommands::ShowNow(game->menuController->menuUIController->GoldenWinStreakPanel());
        CompleteCommand();
    }
    // The command is already complete here; just the return of input waits for the pause.
    co_await Delay(INPUT_PAUSE_MS, Lifetime());
    CommonSignals::SetInputState(true);
}
