/*
 * Redraws the extra life button from the ad manager's current state. Refresh works everything out
 * anew, so enabling, a change of the rewarded video and the clock can all call it. While enabled
 * the button listens to the manager and the clock; the Refresh in OnEnable catches up on what it
 * missed before.
 */
#include "game/services/ads/rewarded_ad_button.h"

#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/foundation/extensions/labels.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(RewardedAdButton);

using Ads::BaseAdManager;

void RewardedAdButton::Describe(Fields& fields) {
    fields.Required("button", button);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("lifeImage", lifeImage);
    fields.Required("watchImage", watchImage);
    fields.Required("descriptionText", descriptionText);
    fields.Required("timerText", timerText);
    fields("backgroundActiveSprite", backgroundActiveSprite);
    fields("backgroundPassiveSprite", backgroundPassiveSprite);
}

void RewardedAdButton::OnEnable() {
    if (const auto& ads = BaseAdManager::Instance()) {
        ads->onRewardedAdStateChanged.Subscribe(this, &RewardedAdButton::Refresh);
        TimeController::Instance()->RegisterListener(this, &RewardedAdButton::Tick);
    }
    Refresh();
}

void RewardedAdButton::OnDisable() {
    // Either singleton may already be gone when the button is disabled.
    if (BaseAdManager::Instance() && TimeController::Instance()) {
        BaseAdManager::Instance()->onRewardedAdStateChanged.Unsubscribe(this);
        TimeController::Instance()->RemoveListener(this);
    }
}

void RewardedAdButton::Refresh() {
    const auto& ads = BaseAdManager::Instance();
    // With no ad manager the cap counts as not reached, so the button is grey and shows its
    // description, not the timer.
    isCapReached = ads && !ads->CheckPreviouslyWatchedAdDates(Ads::RewardedAdType::ExtraLife);
    const bool isReady = ads && ads->CanShowRewardedAd() && !isCapReached;
    button->SetInteractable(isReady);
    backgroundImage->SetSprite(isReady ? backgroundActiveSprite : backgroundPassiveSprite);
    for (const Ref<Image>& image : {lifeImage, watchImage}) {
        image->SetMaterial(isReady ? Material::Normal : Material::Grey);
    }
    descriptionText->node->SetActive(!isCapReached);
    timerText->node->SetActive(isCapReached);
    if (isCapReached) {
        const DateTime now = TimeController::Instance()->GetLocalTimeFromUtcWithTimeZone();
        // Seconds until the next local midnight: at 22:30:00 that is 5400. The cast drops
        // fractions of a second.
        const int remainingTime = static_cast<int>((now.Date().AddDays(1) - now).TotalSeconds());
        timerText->SetText(Extensions::GetTimeBasedStr(remainingTime, true));
    }
}

void RewardedAdButton::Tick(float) {
    // Only the countdown needs the clock. These refreshes also bring the offer back once the cap
    // no longer holds.
    if (isCapReached) {
        Refresh();
    }
}
