#pragma once

#include "game/services/ads/base_ad_manager.h"
#include "game/ui/controls/custom_button.h"

/// A screen with a button that offers an ad.
class IRewardedAdButtonHolder {
public:
    /// Reports the offer, or that no video was found for it. With `updateActivationState` it shows or hides the button.
    void SetRewardedAdButtonState(bool isActive, Ads::RewardedAdType type, bool updateActivationState);

    Ref<CustomButton> rewardedAdButton;
};
