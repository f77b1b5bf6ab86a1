/*
 * Shows or hides the mask together with its spinner, whose animation starts afresh whenever the
 * mask is shown.
 */
#include "game/level_ui/api_call_mask.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/ui/image.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(APICallMask);

void APICallMask::Describe(Fields& fields) {
    fields.Required("loadingImage", loadingImage);
}

void APICallMask::SetState(bool isActive) {
    node->SetActive(isActive);
    loadingImage->SetActive(isActive);
    // Killed before the rotation is reset, since a running turn would overwrite the zero.
    Tween::KillTarget(loadingImage);
    loadingImage->SetLocalRotation(0);
    if (isActive) {
        TweenFunctions::PlayLoadingAnimation(loadingImage);
    }
}
