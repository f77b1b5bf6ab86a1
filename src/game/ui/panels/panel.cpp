/*
 * Shows and hides one node, the root, and ties its closing to the command held for the panel.
 * Opening starts the pop-in and returns without waiting for it. Closing runs the callback, hides
 * the root and ends the command, in that order.
 */
#include "game/ui/panels/panel.h"

#include "game/foundation/commands/command_manager.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/extensions/tweens.h"
#include "game/ui/controls/game_ui_event_system.h"
#include "game/ui/panels/panel_mask.h"

REGISTER_TYPE(Panel);

namespace {

constexpr float CANCEL_BUTTON_GROW_SECONDS = 0.25f;

} // namespace

void Panel::Describe(Fields& fields) {
    fields("panel", panel);
    fields("cancelButton", cancelButton);
    fields("actionButton", actionButton);
    fields.Operation("Open", [this] { Open(); });
    fields.Operation("Close", [this] { Close(); });
}

Task Panel::Open(Action callback) {
    // A tween left on the root would otherwise go on working against the new pop-in.
    Tween::KillTarget(Root());
    Root()->SetActive(true);
    Extensions::DOHitScale(Root(), std::move(callback));
    RecordOpening();
    co_return;
}

void Panel::Close(Action callback, bool ignoreCommand) {
    Tween::KillTarget(Root());
    if (callback) {
        callback();
    }
    Root()->SetActive(false);
    GameUIEventSystem::ReleaseLastTouchedButton();
    // Stays last: completing the command may bring a new one for this panel, and hiding the root
    // after that could hide what it has just opened.
    EndCommand(ignoreCommand);
}

void Panel::RecordOpening() const {
    GameActivityHistory::Add("PanelOpen", node->Name());
}

void Panel::EndCommand(bool ignoreCommand) {
    // Completing may make a new command for this panel.
    const auto ending = command;
    // A dropped command is not completed, so the mask is closed here directly.
    if (ignoreCommand) {
        CommandManager::RemoveCommandDirectly(ending);
        PanelMask::Close();
    } else if (ending) {
        ending->Complete();
    }
}

void Panel::RemoveAllListeners() {
    for (const Ref<CustomButton>& button : {actionButton, cancelButton}) {
        if (button) {
            button->RemoveAllListeners();
        }
    }
}

void Panel::SetCancelButtonState(bool isActive, bool isInteractable) {
    if (!cancelButton) {
        return;
    }
    cancelButton->SetInteractable(isInteractable);
    // A growth still running would otherwise undo the zero scale set below.
    Tween::KillTarget(cancelButton->node);
    if (isActive) {
        Tween::Scale(cancelButton, 1, CANCEL_BUTTON_GROW_SECONDS).SetEase(Ease::OutBack);
    } else {
        cancelButton->node->SetLocalScale(0);
    }
    cancelButton->node->SetActive(isActive);
}
