/*
 * Delivers the position of the next touch to one listener for the press and one for the lift.
 * Registering switches the component on, Update polls the input and delivers, and the end of the
 * last registration switches it off again. The press is handled before the lift, so a listener for
 * the lift that the press action registers already counts in the same frame.
 */
#include "game/ui/controls/input_handler.h"

#include "engine/core/fields.h"
#include "engine/platform/input.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/controls/game_ui_event_system.h"

REGISTER_TYPE(InputHandler);

void InputHandler::Awake() {
    Singleton::Awake();
    if (IsInstance()) {
        SetEnabled(false);
    }
}

void InputHandler::EnableInputDown(InputAction inputAction, bool autoDisable, bool keepButton, Ref<Object> owner) {
    // A listener whose owner is gone must not keep a new one out.
    DropOrphans();
    if (!down.isEnabled) {
        Enable(down, {std::move(inputAction), std::move(owner), true, autoDisable}, keepButton);
        return;
    }
    QZDebugger::LogWarning("InputHandler has already been enabled for input down. You are trying to enable it again.");
    const std::string listener = "OnInputDown+" + (down.owner ? down.owner->DebugName() : "");
    EventLogger::LogInputDownError(inputAction ? listener : "FunctionNull");
}

void InputHandler::EnableInputUp(InputAction inputAction, bool autoDisable, bool keepButton, Ref<Object> owner) {
    DropOrphans();
    if (!up.isEnabled) {
        Enable(up, {std::move(inputAction), std::move(owner), true, autoDisable}, keepButton);
        return;
    }
    QZDebugger::LogWarning("InputHandler has already been enabled for input up. You are trying to enable it again.");
}

void InputHandler::Enable(Listener& listener, Listener wanted, bool keepButton) {
    // Without an action nothing is registered, and the state stays as it was.
    if (wanted.action) {
        listener = std::move(wanted);
        keepLastTouchedButton = keepButton;
        SetEnabled(true);
    }
}

void InputHandler::Disable(Listener& listener, const Action& callback) {
    listener.action = nullptr;
    // The callback runs before the registration is cleared, so this direction still refuses a new
    // listener inside it.
    if (callback && listener.isTaken) {
        callback();
    }
    listener = {};
    keepLastTouchedButton = false;
    // The other direction may still be waiting, and needs Update.
    SetEnabled(down.isEnabled || up.isEnabled);
}

void InputHandler::DisableFor(const Ref<Object>& owner) {
    for (Listener* listener : {&down, &up}) {
        if (owner && listener->owner == owner) {
            Disable(*listener);
        }
    }
}

void InputHandler::DropOrphans() {
    for (Listener* listener : {&down, &up}) {
        if (listener->IsOrphaned()) {
            Disable(*listener);
        }
    }
}

void InputHandler::Update() {
    DropOrphans();
    // A second finger counts as a touch either way, whatever the first one does.
    const bool isMultiTouch = Input::Fingers().size() >= 2;
    // This also applies while only a lift is awaited, as the press then delivers nothing.
    if (!Deliver(down, Input::TouchBegan() || isMultiTouch) && !keepLastTouchedButton) {
        GameUIEventSystem::SetLastTouchedButton(nullptr);
    }
    Deliver(up, Input::TouchEnded() || isMultiTouch);
}

bool InputHandler::Deliver(Listener& listener, bool isTouched) {
    // A registration without autoDisable stays after its delivery, and isTaken keeps it from
    // firing again.
    if (!listener.isEnabled || listener.isTaken || !isTouched) {
        return false;
    }
    listener.isTaken = true;
    // A copy, as the action may end its own registration.
    Guarded(this, [action = listener.action] { action(Input::Position()); });
    if (listener.autoDisable) {
        Disable(listener);
    }
    return true;
}
