/*
 * Logs offers and missing videos independently of each other, then shows or hides the button on
 * request.
 */
#include "game/services/ads/rewarded_ad_button_holder.h"

void IRewardedAdButtonHolder::SetRewardedAdButtonState(bool isActive, Ads::RewardedAdType type,
                                                       bool updateActivationState) {
    if (isActive) {
        EventLogger::LogRewardedAdOffered(type);
    }
    const auto& ads = Ads::BaseAdManager::Instance();
    // A missing video is logged only if the day's cap would have allowed it, even when isActive is
    // false.
    if (ads && ads->IsRewardedAdNotFound() && ads->CheckPreviouslyWatchedAdDates(type)) {
        EventLogger::LogRewardedAdNotFound(type);
    }
    if (updateActivationState) {
        rewardedAdButton->node->SetActive(isActive);
    }
}
