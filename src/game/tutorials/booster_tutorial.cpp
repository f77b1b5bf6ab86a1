#include "game/tutorials/booster_tutorial.h"

#include "engine/core/fields.h"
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

} // namespace

void BoosterTutorial::Describe(Fields& fields) {
    fields.Required("mask", mask);
    fields.Required("boosterButtons", boosterButtons);
    fields.Required("highlightedCanvas", highlightedCanvas);
    fields.Required("tutorialPopUp", tutorialPopUp);
}

void BoosterTutorial::Activate() {
    SetShown(true);
    Tween::Fade(mask, MASK_ALPHA, MASK_FADE_SECONDS);
    Extensions::DOHitScale(tutorialPopUp, [this] {
        InputHandler::Instance()->EnableInputDown([this](Vec2) { End(); }, true, false, this);
        CommonSignals::SetInputState(true);
    });
}

void BoosterTutorial::SetShown(bool isShown) {
    isActive = isShown;
    highlightedCanvas->node->Get<Image>()->SetEnabled(isShown);
    highlightedCanvas->SetOverrideSorting(isShown);
    highlightedCanvas->SetSortingOrder(isShown ? BOOSTERS_SORTING_ORDER : 0);
    tutorialPopUp->SetActive(isShown);
    Tween::KillTarget(mask);
    mask->SetAlpha(0);
    mask->node->SetActive(isShown);
}

void BoosterTutorial::End() {
    for (const Ref<CustomButton>& button : boosterButtons) {
        button->RemoveAllListeners();
    }
    SetShown(false);
}
