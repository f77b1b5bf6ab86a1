/*
 * Fades a mask over the screen in and out, with its nodes switched on before the one fade and off
 * after the other.
 */
#include "game/ui/panels/connection_mask.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(ConnectionMask);

namespace {

constexpr float SHOWN_ALPHA = 0.9f;
constexpr float FADE_SECONDS = 0.5f;

} // namespace

void ConnectionMask::Describe(Fields& fields) {
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("loadingImage", loadingImage);
}

void ConnectionMask::SetState(bool active) {
    // Stores the new state and compares the old, so a repeated call does not restart the fade.
    if (std::exchange(isActive, active) == active) {
        return;
    }
    Tween::KillTarget(loadingImage);
    // An unfinished fade-out would otherwise end by switching off a mask that is wanted again.
    Tween::KillTarget(canvasGroup);
    canvasGroup->SetBlocksRaycasts(active);
    if (active) {
        SetNodesActive(true);
        Tween::Fade(canvasGroup, SHOWN_ALPHA, FADE_SECONDS);
        TweenFunctions::PlayLoadingAnimation(loadingImage);
    } else {
        Tween::Fade(canvasGroup, 0, FADE_SECONDS).OnComplete(this, [this] { SetNodesActive(false); });
    }
}

void ConnectionMask::SetNodesActive(bool active) {
    canvasGroup->node->SetActive(active);
    loadingImage->SetActive(active);
}
