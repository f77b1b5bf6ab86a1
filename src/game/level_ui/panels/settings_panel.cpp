/*
 * Slides the settings buttons out to the cog and puts them back. Open shows the root and runs
 * Initialize, which starts the slides and sets the input disabler's event; Close takes back the
 * slides, the sorting and the event before the base class closes. Running tweens are stopped
 * first, so the panel can close in mid-slide.
 */
#include "game/level_ui/panels/settings_panel.h"

#include "engine/ui/canvas.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/settings/game_settings_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/starter_levels.h"

REGISTER_TYPE(SettingsPanel);

namespace {

constexpr float FULL_TURN = 360;
constexpr float TURN_SECONDS = 0.5f;
constexpr float SLIDE_SECONDS = 0.25f;
constexpr float SECONDS_BETWEEN_BUTTONS = 0.05f;

void Rest(const Ref<Node>& button) {
    Tween::KillTarget(button);
    button->SetLocalScale(1);
}

} // namespace

void SettingsPanel::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("settingsCanvas", settingsCanvas);
    fields.Required("settingsIcon", settingsIcon);
    fields.Required("settingsButtons", settingsButtons);
    fields.Required("gameSettingsController", gameSettingsController);
    fields.Required("leaveButton", leaveButton);
    fields.Operation("Exit", [this] { Exit(); });
}

Task SettingsPanel::Open(Action callback) {
    Root()->SetActive(true);
    if (callback) {
        callback();
    }
    Initialize();
    co_return;
}

void SettingsPanel::Initialize(Ref<MenuController>) {
    StylizedPanel::Initialize();
    leaveButton->SetActive(IsPastStarterLevels());
    settingsCanvas->SetOverrideSorting(true);
    TurnCog(-FULL_TURN);
    gameSettingsController->Initialize();
    CheckHapticButton();
    GameManager::Instance()->gameUIController->SetInputDisablerEvent(CommandManager::Stop);

    // Only active buttons add to the delay: three of them start at 0, 0.05 and 0.1 s, and the last
    // arrives after 0.35 s.
    float delay = 0;
    for (const Ref<Node>& button : settingsButtons) {
        if (button->IsActiveSelf()) {
            Rest(button);
            Tween::MoveX(button, settingsIcon->Position().x, SLIDE_SECONDS).SetEase(Ease::OutBack).SetDelay(delay);
            delay += SECONDS_BETWEEN_BUTTONS;
        }
    }
}

void SettingsPanel::Close(Action callback, bool ignoreCommand) {
    TurnCog(FULL_TURN);
    GameManager::Instance()->gameUIController->SetInputDisablerEvent({});
    for (const Ref<Node>& button : settingsButtons) {
        Rest(button);
        Extensions::SetPositionX(button, Root()->Position().x);
    }
    settingsCanvas->SetOverrideSorting(false);
    StylizedPanel::Close(std::move(callback), ignoreCommand);
}

void SettingsPanel::TurnCog(float degrees) {
    Tween::KillTarget(settingsIcon);
    // The turn is relative, so an interrupted one must not leave its angle behind, or the cog
    // would come to rest askew.
    settingsIcon->SetLocalRotation(0);
    Tween::LocalRotate(settingsIcon, degrees, TURN_SECONDS).SetRelative().SetEase(Ease::OutBack);
}

// Moves each button to the place of the one before it, once per panel, since a second run would
// shift them again.
void SettingsPanel::CheckHapticButton() {
    if (std::exchange(hapticButtonOptimizationCompleted, true)) {
        return;
    }
    // Goes from the end so that each button reads a place not yet changed: 10, 20, 30 become 10,
    // 10, 20, not 10, 10, 10.
    for (std::size_t index = settingsButtons.size() - 1; index > 0; --index) {
        settingsButtons[index]->SetPosition(settingsButtons[index - 1]->Position());
    }
}
