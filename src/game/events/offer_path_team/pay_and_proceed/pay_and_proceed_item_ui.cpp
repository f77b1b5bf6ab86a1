/*
 * Shows one step of the chain as a shop tile and passes taps to the action given by SetStep.
 * SetStep comes before TryToInitialize, because the lock compares the tile's index with the
 * chain's current step. The label is then "Free", "Claim" or the price from the base class,
 * depending on the product and the recorded purchases.
 */
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_item_ui.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(InAppProducts::PayAndProceedItemUI);

namespace InAppProducts {

namespace {

constexpr float SHAKE_SECONDS = 0.4f;
constexpr float SHAKE_DEGREES = 18;

Ref<InGameEvents::PayAndProceed> Chain() {
    return InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::PayAndProceed>();
}

} // namespace

void PayAndProceedItemUI::Describe(Fields& fields) {
    ItemUI::Describe(fields);
    fields.Required("actionButton", actionButton);
    fields.Required("labelText", labelText);
    fields.Required("lockMark", lockMark);
    fields.Required("lockedFace", lockedFace);
    fields.Required("lockedLabelStyle", lockedLabelStyle);
    fields("spinner", spinner);
}

void PayAndProceedItemUI::SetStep(int index, Action onClickBuyButton) {
    stepIndex = index;
    onClick = std::move(onClickBuyButton);
    // Tiles are reused for later steps; an old listener left in place would run the action twice
    // for one tap.
    actionButton->RemoveAllListeners();
    actionButton->onClick.Subscribe(this, [this] { OnClickBuyButton(); });
}

bool PayAndProceedItemUI::TryToInitialize(std::shared_ptr<InAppProduct> targetInAppProduct) {
    isFree = !targetInAppProduct;
    if (isFree) {
        inAppProduct = nullptr;
        if (spinner) {
            spinner->SetActive(false);
        }
        SetContent();
        return true;
    }
    const bool isReady = ItemUI::TryToInitialize(targetInAppProduct);
    SetContent();
    return isReady;
}

bool PayAndProceedItemUI::IsTaken() const {
    return !isFree && inAppProduct && Chain()->IsPurchased(stepIndex, inAppProduct->name);
}

void PayAndProceedItemUI::SetContent() {
    const auto chain = Chain();
    // A paid tile shows no lock until it is initialized, while it still waits for its price.
    ShowLocked(chain && chain->StepIndex() != stepIndex && (isFree || IsInitialized()));
    if (isFree) {
        labelText->SetText(Phrases::Get("InGameEvents/PayAndProceed/Free"));
    } else if (IsTaken()) {
        labelText->SetText(Phrases::Get("InGameEvents/PayAndProceed/Claim"));
    }
}

void PayAndProceedItemUI::ShowLocked(bool isLocked) {
    lockMark->SetActive(isLocked);
    const Ref<Image> face = node->Get<Image>();
    // The open look is saved once, before the first change. Saved later, it could be the locked
    // face.
    if (!openFace) {
        openFace = face->GetSprite();
        openOutline = labelText->Style().outlineColor;
    }
    face->SetSprite(isLocked ? lockedFace : *openFace);
    labelText->SetOutlineColor(isLocked ? TextStyle::Named(lockedLabelStyle).outlineColor : *openOutline);
}

void PayAndProceedItemUI::SetPriceText(const std::string& price) {
    // A price may arrive after the step was bought, and must not overwrite "Claim".
    if (isFree || IsTaken()) {
        SetContent();
    } else {
        ItemUI::SetPriceText(price);
    }
}

void PayAndProceedItemUI::PlayLockAnimation() {
    // Ends a running shake and straightens the mark, so quick taps do not add up to a lasting
    // tilt.
    Tween::KillTarget(lockMark, true);
    lockMark->SetLocalRotation(0);
    Tween::PunchRotation(lockMark, SHAKE_DEGREES, SHAKE_SECONDS);
}

void PayAndProceedItemUI::OnClickBuyButton() {
    if (onClick) {
        onClick();
    }
}

} // namespace InAppProducts
