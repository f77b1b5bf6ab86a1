#pragma once

#include "game/services/ads/base_ad_manager.h"
#include "game/ui/controls/custom_button.h"

// NOT BUILT YET
/// A screen with a button that offers an ad.
class IRewardedAdButtonHolder {
public:
    void SetRewardedAdButtonState(bool isActive, Ads::RewardedAdType type, bool updateActivationState) {}

    Ref<CustomButton> rewardedAdButton;
};
