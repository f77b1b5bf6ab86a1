/*
 * Runs the booster introduction as two steps. Step 0 lifts the tray over a dimming mask and pops
 * up the text, then waits for a touch; the touch calls the same method with the next step, which
 * undoes all of it and clears isActive.
 */
#include "game/tutorials/booster_tutorial.h"

#include "engine/core/fields.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/signals.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/input_handler.h"

REGISTER_TYPE(BoosterTutorial);

namespace {

constexpr int BOOSTERS_SORTING_ORDER = 251;
constexpr float MASK_ALPHA = 0.25f;
constexpr float MASK_FADE_SECONDS = 0.25f;
/// What the pop-up keeps free under the top of the screen, in world units.
constexpr float POP_UP_MARGIN = 0.2f;

} // namespace

void BoosterTutorial::Describe(Fields& fields) {
    fields.Required("mask", mask);
    fields.Required("boosterButtons", boosterButtons);
    fields.Required("highlightedCanvas", highlightedCanvas);
    fields.Required("tutorialPopUp", tutorialPopUp);
}

void BoosterTutorial::Activate() {
    isActive = true;
    SetBoosterTutorialActive(0);
}

void BoosterTutorial::SetBoosterTutorialActive(int step) {
    const Ref<Image> tray = highlightedCanvas->node->Get<Image>();
    if (step == 0) {
        tray->SetEnabled(true);
        highlightedCanvas->SetOverrideSorting(true);
        highlightedCanvas->SetSortingOrder(BOOSTERS_SORTING_ORDER);
        tutorialPopUp->SetActive(true);
        // Measures the pop-up at full size, so it comes after activation and before the scale
        // drops to 0 for the animation.
        KeepPopUpInView();
        tutorialPopUp->SetLocalScale(0);
        Extensions::DOHitScale(tutorialPopUp, [this, step] {
            // Listening starts only when the scaling has finished, so an earlier touch cannot end
            // the introduction.
            InputHandler::Instance()->EnableInputDown([this, step](Vec2) { SetBoosterTutorialActive(step + 1); }, false,
                                                      false, this);
            CommonSignals::SetInputState(true);
        });
        SetMaskState(true);
        return;
    }
    // The pick of a booster is bound by the panel itself, so it outlives this.
    for (const Ref<CustomButton>& button : boosterButtons) {
        button->RemoveAllListeners();
    }
    tray->SetEnabled(false);
    highlightedCanvas->SetOverrideSorting(false);
    highlightedCanvas->SetSortingOrder(0);
    tutorialPopUp->SetActive(false);
    SetMaskState(false);
    InputHandler::Instance()->DisableInputDown();
    isActive = false;
}

void BoosterTutorial::KeepPopUpInView() {
    // Remembered on the first call only; later calls start from this place again, so that shifts
    // do not add up.
    if (!popUpPlace) {
        popUpPlace = tutorialPopUp->LocalPosition();
    }
    tutorialPopUp->SetLocalPosition(*popUpPlace);
    tutorialPopUp->SetLocalScale(1);
    // With the pop-up's top at 5.1 and the view's at 5, this is 0.3 and the pop-up moves down by
    // that; with its top at 4.7 it is below 0 and the pop-up stays.
    const float overTheTop = tutorialPopUp->WorldRect().max.y + POP_UP_MARGIN - Camera::View().max.y;
    if (overTheTop > 0) {
        tutorialPopUp->SetPosition(tutorialPopUp->Position() - Vec2(0, overTheTop));
    }
}

void BoosterTutorial::SetMaskState(bool isShown) {
    // A fade still running would go on changing the alpha that is reset next. Showing fades in
    // from 0, while hiding is immediate.
    Tween::KillTarget(mask);
    mask->SetAlpha(0);
    mask->node->SetActive(isShown);
    if (isShown) {
        Tween::Fade(mask, MASK_ALPHA, MASK_FADE_SECONDS);
    }
}
