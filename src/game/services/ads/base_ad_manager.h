#pragma once

#include "engine/core/named_enum.h"
#include "engine/core/task.h"

namespace Ads {

NAMED_ENUM(RewardedAdType, None = -1, ExtraLife = 0, ExtraMove = 1, StoreRewardedAdOffer = 2, PreLevelReward = 3,
           DailySpin = 4, ExtraMove1 = 101, ExtraMove2 = 102, ExtraMove3 = 103, DailyBonus = 104);

// NOT BUILT YET
/// Loads and shows ads.
class BaseAdManager {
public:
    static BaseAdManager* Instance() {
        static BaseAdManager instance;
        return &instance;
    }

    Task CheckAdManagerState() { return {}; }
    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json) {}
    struct Args {
        int interstitialAdFirstLevel = 0;
        int rewardedAdFirstLevel = 0;
    };
    Args RemoteArgs() const { return {}; }
    bool IsAdsActive() const { return false; }
    bool CanShowRewardedAd() { return false; }
    bool CheckPreviouslyWatchedAdDates(RewardedAdType type) { return false; }
    void ShowRewardedVideo(RewardedAdType type, Action onCompleted, Action onFailed = {}) {
        if (onFailed) {
            onFailed();
        }
    }
    void AddRewardedAdDate(RewardedAdType type) {}
    void TryToShowInterstitialAd(bool isLevelCompleted, Action onCompleted = {}) {}

    bool isInitialized = false;
};

} // namespace Ads
