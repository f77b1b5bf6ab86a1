/*
 * Opens a panel with a short fade and closes it at once, switching its state before the opening is
 * recorded or the command ended.
 */
#include "game/ui/panels/full_screen_panel.h"

#include "engine/ui/canvas_group.h"

namespace {

constexpr float FADE_IN_SECONDS = 0.15f;

} // namespace

void FullScreenPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("canvasGroup", canvasGroup);
}

Task FullScreenPanel::Open(Action callback) {
    SetState(true);
    RecordOpening();
    // Ends without waiting for the fade.
    co_return;
}

void FullScreenPanel::Close(Action callback, bool ignoreCommand) {
    SetState(false);
    EndCommand(ignoreCommand);
}

void FullScreenPanel::SetState(bool active) {
    isActive = active;
    FadeInOrHide(canvasGroup, active);
    if (active) {
        ResetPanel();
    }
}

void FullScreenPanel::FadeInOrHide(const Ref<CanvasGroup>& group, bool active) {
    Tween::KillTarget(group);
    group->node->SetActive(active);
    if (active) {
        // Starts from 0 each time, whatever alpha a fade cut short has left.
        Tween::Fade(group, 1, FADE_IN_SECONDS).From(0.0f);
    }
}
