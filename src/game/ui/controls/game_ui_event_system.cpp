/*
 * Keeps the held button in one place for the whole UI, so that the static calls need no component
 * to work on. While enabled, the component listens to the signal that switches UI input. Switching
 * input off also drops the record, and so does the return from a pause.
 */
#include "game/ui/controls/game_ui_event_system.h"

#include "engine/platform/input.h"
#include "engine/ui/ui_events.h"
#include "game/foundation/signals.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(GameUIEventSystem);

namespace {

Ref<CustomButton> lastTouchedButton;

} // namespace

Ref<CustomButton> GameUIEventSystem::LastTouchedButton() {
    return lastTouchedButton;
}

void GameUIEventSystem::SetLastTouchedButton(Ref<CustomButton> button) {
    lastTouchedButton = std::move(button);
}

void GameUIEventSystem::ReleaseLastTouchedButton() {
    if (lastTouchedButton) {
        lastTouchedButton->OnPointerUp({});
    }
}

// With one finger held, the list must have one entry, and in the frame of its lift none. A second
// finger makes it 2 against 1, or 1 against 0.
bool GameUIEventSystem::IsSingleTouch() {
    // At a click the one touch has just lifted, so any finger still listed is another.
    return Input::Fingers().size() == (Input::TouchHeld() ? 1u : 0u);
}

void GameUIEventSystem::SetEventSystemState(bool isActive) {
    UiEvents::SetEnabled(isActive);
    if (!isActive) {
        lastTouchedButton = nullptr;
    }
}

void GameUIEventSystem::OnEnable() {
    SetEventSystemState(true);
    CommonSignals::SetInputState.Subscribe(this, &GameUIEventSystem::SetEventSystemState);
}

void GameUIEventSystem::OnDisable() {
    CommonSignals::SetInputState.Unsubscribe(this);
}

void GameUIEventSystem::OnApplicationPause(bool paused) {
    if (!paused) {
        lastTouchedButton = nullptr;
    }
}
