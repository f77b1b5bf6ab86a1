#pragma once

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/foundation/singleton.h"
#include "game/services/ads/rewarded_ad_dates.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/notifications/notification_center.h"

class AdChannel;
struct AdRevenueInfo;

namespace Ads {

/// The game's one way to the ad service. It starts the service once the player is far enough, keeps an interstitial and
/// a rewarded video loaded, shows them, and caps the videos of each kind by the day. A player who has paid sees none.
///
/// A feature offers a video while `CanShowRewardedAd` and `CheckPreviouslyWatchedAdDates` hold, grants its reward in
/// the callback of `ShowRewardedVideo`, and records the watch there with `AddRewardedAdDate`.
class BaseAdManager : public Singleton<BaseAdManager>, public Badges::INotificationSender {
public:
    void Describe(Fields& fields) override;
    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }

    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json);
    /// The player's settings; until they have arrived, ones without ads.
    const AdRemoteDataArgs& RemoteArgs() const;
    /// Starts the service, or the loaders that have come due since the last call.
    Task CheckAdManagerState();
    bool IsAdsActive() const;

    /// The callback runs only after an ad.
    void TryToShowInterstitialAd(bool isLevelCompleted, Action onInterstitialCompleted = {});
    bool ShowInterstitial(Action onCompleted = {});
    virtual bool CanShowInterstitialAd() const;
    /// Holds until the next ad of any kind.
    void SetMinTimeRequirementForNextInterstitialAd(float seconds) {
        minSecondsRequirementForNextInterstitialAd = seconds;
    }

    /// When no video is at hand the player gets a warning, and no callback runs.
    void ShowRewardedVideo(RewardedAdType type, Action onCompleted, Action onFailed = {}, Action onPreImpression = {});
    bool CanShowRewardedAd() const { return IsRewardedCanBeShown() && IsRewardedReady(); }
    bool IsRewardedReady() const;
    bool IsRewardedAdNotFound() const { return isInitialized && IsRewardedCanBeShown() && !IsRewardedReady(); }
    void LoadRewarded();

    void AddRewardedAdDate(RewardedAdType type);
    /// Whether today's cap allows another video of the kind.
    bool CheckPreviouslyWatchedAdDates(RewardedAdType type);
    void LogRewardedAd(RewardedAdType type, EventLogger::RewardedAdActionType action) const;

    bool isInitialized = false;
    /// A rewarded video has come or gone.
    Signal<> onRewardedAdStateChanged;

protected:
    void Update() override;

    virtual void TrackRevenue(const AdRevenueInfo& info) = 0;
    virtual float MinSecondsBetweenInterstitialAds() const = 0;
    virtual float InterstitialFirstShowSecondsOnSession() const = 0;
    virtual bool IsInterstitialActive() const = 0;
    virtual bool IsInterstitialCanBeLoaded() const = 0;
    virtual bool IsInterstitialCanBeShown() const = 0;
    virtual bool IsRewardedActive() const = 0;
    virtual bool IsRewardedCanBeLoaded() const = 0;
    virtual bool IsRewardedCanBeShown() const = 0;

    /// Ads are loaded from one level before they may show.
    static bool IsNearLevel(int firstLevel);
    static bool HasReachedLevel(int firstLevel);

    /// Seconds since the service started or an ad last showed.
    float interstitialTimer = 0;

private:
    /// How the loading of one format stands. The counts start again with each success.
    struct Loader {
        std::string adUnit;
        bool isStarted = false;
        bool isRequested = false;
        int requestCount = 0;
        int retryAttempt = 0;
    };

    void StartLoaders();
    void StartInterstitialLoader();
    void StartRewardedLoader();
    /// What both formats do about their channel's answers.
    void Follow(AdChannel& channel, Loader& loader);
    Task KeepLoaded(AdChannel& channel, Loader& loader, int mostRequests, bool (BaseAdManager::*canBeLoaded)() const);
    Task RetryLoad(AdChannel& channel, Loader& loader);

    bool IsInterstitialAtHand() const;
    void Present(AdChannel& channel, const Loader& loader);
    void ResetInterstitialTimer();
    void EndInterstitial();
    void EndRewardedVideo();
    void AnnounceRewardedState();
    RewardedAdDates& WatchDates();

    Ref<Node> adLoadingCanvas;
    std::string defaultAdRemoteDataJSON;
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::None;

    std::optional<AdRemoteData> adRemoteData;
    std::optional<RewardedAdDates> rewardedAdDates;
    Loader interstitials;
    Loader rewardedVideos;
    bool isInterstitialShown = false;
    float minSecondsRequirementForNextInterstitialAd = 0;
    bool rewardedCompleted = false;
    Action onInterstitialAdCompleted;
    Action onRewardedAdCompleted;
    Action onRewardedAdFailed;
};

} // namespace Ads
