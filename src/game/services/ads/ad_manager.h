#pragma once

#include "game/services/ads/base_ad_manager.h"

namespace Ads {

/// The ad manager as the remote settings tune it. It spaces interstitials by levels too, and reports what ads earn.
class AdManager : public BaseAdManager {
public:
    bool CanShowInterstitialAd() const override;

protected:
    void TrackRevenue(const AdRevenueInfo& info) override;
    float MinSecondsBetweenInterstitialAds() const override;
    float InterstitialFirstShowSecondsOnSession() const override;
    bool IsInterstitialActive() const override;
    bool IsInterstitialCanBeLoaded() const override;
    bool IsInterstitialCanBeShown() const override;
    bool IsRewardedActive() const override;
    bool IsRewardedCanBeLoaded() const override;
    bool IsRewardedCanBeShown() const override;
};

} // namespace Ads
