/*
 * Takes ads from the start of the mediation service to the callback that tells how a showing
 * ended. `CheckAdManagerState` initializes once and starts a loader for each kind of ad as soon as
 * the settings allow it. From then on the channels' signals drive the work: they update the
 * loader's state, arrange retries and run the stored callbacks. Both kinds share the loading
 * canvas and the interstitial timer, so a rewarded video also delays the next interstitial.
 */
#include "game/services/ads/base_ad_manager.h"

#include "engine/assets/phrases.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/services/ad_mediation.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/startup/time_controller.h"
#include "game/ui/messages/warning_message_text.h"

namespace Ads {

namespace {

constexpr int FIRST_LEVEL_WITH_SERVICE = 10;
constexpr int LOADER_START_MILLISECONDS = 100;
constexpr int LOADER_PERIOD_MILLISECONDS = 10'000;
constexpr int MOST_INTERSTITIAL_REQUESTS = 3;
constexpr int MOST_REWARDED_REQUESTS = 5;
constexpr int MOST_BACK_OFF_DOUBLINGS = 6;

AdChannel& Interstitials() {
    return Service<AdMediation>().Interstitials();
}

AdChannel& RewardedVideos() {
    return Service<AdMediation>().RewardedVideos();
}

// `IsAdsActive` depends on both the remote settings and whether the player has paid. Asked before
// both are known, it could give the wrong answer.
bool IsItKnownWhoSeesAds() {
    return RemoteDataController::Instance()->remoteDataReceived && InAppPurchaseController::Instance()->isInitialized;
}

void Warn(const std::string& phrase) {
    WarningMessageText::Warning(Phrases::Get(phrase));
}

} // namespace

void BaseAdManager::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("adLoadingCanvas", adLoadingCanvas);
    fields("defaultAdRemoteDataJSON", defaultAdRemoteDataJSON);
    fields("notificationTypeToPush", notificationTypeToPush);
}

void BaseAdManager::Update() {
    interstitialTimer += Time::Delta();
}

// Empty text falls back to the built-in settings. Reading anew also drops the entry chosen before,
// so the next `RemoteArgs` call selects again.
void BaseAdManager::SetRemoteData(const std::string& json) {
    adRemoteData = Json::Read<AdRemoteData>(json.empty() ? defaultAdRemoteDataJSON : json);
}

// Until settings are set, a default entry keeps ads off. The reference may point into
// `adRemoteData`, so do not hold it across a call to `SetRemoteData`.
const AdRemoteDataArgs& BaseAdManager::RemoteArgs() const {
    static const AdRemoteDataArgs NO_ADS;
    return adRemoteData ? adRemoteData->Args() : NO_ADS;
}

bool BaseAdManager::HasReachedLevel(int firstLevel) {
    return UserDataController::Instance()->lastSubmittedLevel >= firstLevel;
}

bool BaseAdManager::IsNearLevel(int firstLevel) {
    return UserDataController::Instance()->lastSubmittedLevel + 1 >= firstLevel;
}

// Beyond the general switch, at least one kind of ad must be enabled and within one level of its
// first level.
bool BaseAdManager::IsAdsActive() const {
    if (InAppPurchaseController::Instance()->InAppPurchaseData().IsPayer() || !Device::IsNetworkReachable()) {
        return false;
    }
    const AdRemoteDataArgs& args = RemoteArgs();
    return args.isAdsActive && ((args.isInterstitialAdActive && IsNearLevel(args.interstitialAdFirstLevel)) ||
                                (args.isRewardedAdActive && IsNearLevel(args.rewardedAdFirstLevel)));
}

// Meant to be called again as the player advances. Below the service level it simply returns, and
// once initialized it only starts loaders that have since become allowed.
Task BaseAdManager::CheckAdManagerState() {
    if (isInitialized) {
        StartLoaders();
        co_return;
    }
    if (!HasReachedLevel(FIRST_LEVEL_WITH_SERVICE)) {
        co_return;
    }
    co_await WaitUntil(IsItKnownWhoSeesAds, Lifetime());
    // Checked again after the wait, as another call may have waited alongside and initialized
    // first.
    if (isInitialized || !IsAdsActive()) {
        co_return;
    }
    interstitials.adUnit = Config::Get("ads.interstitialUnit");
    rewardedVideos.adUnit = Config::Get("ads.rewardedUnit");
    // The task is kept and awaited only after `isInitialized` is set. Awaiting it here would let a
    // second call initialize the service again.
    const Task initialization = Service<AdMediation>().Initialize(Config::Get("ads.key"));
    ResetInterstitialTimer();
    isInterstitialShown = false;
    Badges::RegisterToNotificationCenter(this);
    isInitialized = true;

    co_await initialization;
    // The manager may have been destroyed while the service was starting.
    if (IsAlive()) {
        StartLoaders();
    }
}

void BaseAdManager::StartLoaders() {
    // The permission is tested first, so a loader that is not yet allowed is not marked as
    // started. The exchange then lets each loader start once, which prevents double subscriptions.
    if (IsInterstitialCanBeLoaded() && !std::exchange(interstitials.isStarted, true)) {
        StartInterstitialLoader();
    }
    if (IsRewardedCanBeLoaded() && !std::exchange(rewardedVideos.isStarted, true)) {
        StartRewardedLoader();
    }
}

// An ad that closed or could not be displayed is followed by a new load. A failed load only ends
// the current attempt, because `Follow` has already arranged the retry.
void BaseAdManager::StartInterstitialLoader() {
    AdChannel& channel = Interstitials();
    Follow(channel, interstitials);
    const auto endAndLoadNext = [this] {
        EndInterstitial();
        Interstitials().Load(interstitials.adUnit);
    };
    channel.OnHidden.Subscribe(this, endAndLoadNext);
    channel.OnDisplayFailed.Subscribe(this, endAndLoadNext);
    channel.OnLoadFailed.Subscribe(this, &BaseAdManager::EndInterstitial);
    KeepLoaded(channel, interstitials, MOST_INTERSTITIAL_REQUESTS, &BaseAdManager::IsInterstitialCanBeLoaded);
}

void BaseAdManager::StartRewardedLoader() {
    AdChannel& channel = RewardedVideos();
    Follow(channel, rewardedVideos);
    // The reward only sets a flag. `EndRewardedVideo` reads it when the video closes and chooses
    // the callback.
    channel.OnRewardReceived.Subscribe(this, [this] { rewardedCompleted = true; });
    channel.OnHidden.Subscribe(this, &BaseAdManager::EndRewardedVideo);
    channel.OnDisplayFailed.Subscribe(this, &BaseAdManager::EndRewardedVideo);
    channel.OnLoaded.Subscribe(this, &BaseAdManager::AnnounceRewardedState);
    channel.OnLoadFailed.Subscribe(this, [this] {
        adLoadingCanvas->SetActive(false);
        AnnounceRewardedState();
    });
    KeepLoaded(channel, rewardedVideos, MOST_REWARDED_REQUESTS, &BaseAdManager::IsRewardedCanBeLoaded);
}

// Any of the five answers closes the open request. The handlers hold references to the channel and
// the loader, so both must outlive the subscriptions.
void BaseAdManager::Follow(AdChannel& channel, Loader& loader) {
    for (Signal<>* answer : {&channel.OnLoaded, &channel.OnLoadFailed, &channel.OnDisplayed, &channel.OnDisplayFailed,
                             &channel.OnHidden}) {
        answer->Subscribe(this, [&loader] { loader.isRequested = false; });
    }
    channel.OnLoaded.Subscribe(this, [&loader] {
        loader.requestCount = 0;
        loader.retryAttempt = 0;
    });
    channel.OnLoadFailed.Subscribe(this, [this, &channel, &loader] { RetryLoad(channel, loader); });
    channel.OnRevenuePaid.Subscribe(this, [this](const AdRevenueInfo& info) { TrackRevenue(info); });
}

// Looks every ten seconds whether an ad is missing and none is on its way. The limit counts this
// loop's requests since the last successful load, so after three interstitial requests without one
// it stops asking until `OnLoaded` resets the count. Loads started elsewhere are not counted.
Task BaseAdManager::KeepLoaded(AdChannel& channel, Loader& loader, int mostRequests,
                               bool (BaseAdManager::*canBeLoaded)() const) {
    co_await UnscaledDelay(LOADER_START_MILLISECONDS, Lifetime());
    while (true) {
        const bool isWanted = !channel.IsReady(loader.adUnit) && !loader.isRequested;
        if (isWanted && loader.requestCount < mostRequests && (this->*canBeLoaded)()) {
            loader.isRequested = true;
            ++loader.requestCount;
            channel.Load(loader.adUnit);
        }
        co_await UnscaledDelay(LOADER_PERIOD_MILLISECONDS, Lifetime());
    }
}

Task BaseAdManager::RetryLoad(AdChannel& channel, Loader& loader) {
    // The wait doubles with each failure in a row: 2, 4, 8 seconds and so on, up to 64 from the
    // sixth on. A successful load sets the count back to 0.
    const int seconds = 1 << std::min(++loader.retryAttempt, MOST_BACK_OFF_DOUBLINGS);
    co_await DelaySeconds(seconds, Lifetime());
    channel.Load(loader.adUnit);
}

bool BaseAdManager::IsInterstitialAtHand() const {
    return isInitialized && IsInterstitialCanBeShown() && Interstitials().IsReady(interstitials.adUnit);
}

bool BaseAdManager::CanShowInterstitialAd() const {
    // The first interstitial of a session has its own limit. The longer of the two waits wins: 60
    // and 90 seconds mean 90.
    const float gap =
        isInterstitialShown ? MinSecondsBetweenInterstitialAds() : InterstitialFirstShowSecondsOnSession();
    return IsInterstitialAtHand() && interstitialTimer >= std::max(gap, minSecondsRequirementForNextInterstitialAd);
}

// Outside Classic mode, or when no ad is due, the callback is dropped without being called, so the
// caller must not wait for it.
void BaseAdManager::TryToShowInterstitialAd(bool isLevelCompleted, Action onInterstitialCompleted) {
    if (GameManager::Instance()->gameMode != GameMode::Classic) {
        return;
    }
    // A stored 0 means that no interstitial was ever shown. `AdManager` always refuses in that
    // case, so the first one is let through after a completed level, without regard to the timer.
    const bool isFirstEver = QZPlayerPrefs::GetInt(PlayerprefKeys::lastInterstitialShownLevel) == 0;
    if (CanShowInterstitialAd() || (isFirstEver && isLevelCompleted && IsInterstitialAtHand())) {
        ShowInterstitial(std::move(onInterstitialCompleted));
    }
}

// Returns true only if an ad was presented. If none is ready, a load is started and the callback
// stays stored, so a failed load can still run it through `EndInterstitial`.
bool BaseAdManager::ShowInterstitial(Action onCompleted) {
    if (!isInitialized || !IsInterstitialActive()) {
        return false;
    }
    onInterstitialAdCompleted = std::move(onCompleted);
    if (!IsInterstitialAtHand()) {
        Interstitials().Load(interstitials.adUnit);
        return false;
    }
    Present(Interstitials(), interstitials);
    isInterstitialShown = true;
    QZPlayerPrefs::Increase(PlayerprefKeys::watchedInterstitialAdCount);
    // `AdManager` measures its level spacing from this number.
    QZPlayerPrefs::SetInt(PlayerprefKeys::lastInterstitialShownLevel,
                          UserDataController::Instance()->TotalPlayedLevelsCount());
    return true;
}

void BaseAdManager::EndInterstitial() {
    adLoadingCanvas->SetActive(false);
    // The member is emptied before the call, so the callback runs once and may itself store a new
    // one.
    if (const Action callback = std::exchange(onInterstitialAdCompleted, {})) {
        callback();
    }
}

void BaseAdManager::Present(AdChannel& channel, const Loader& loader) {
    adLoadingCanvas->SetActive(true);
    ResetInterstitialTimer();
    channel.Show(loader.adUnit);
}

void BaseAdManager::ResetInterstitialTimer() {
    interstitialTimer = 0;
    minSecondsRequirementForNextInterstitialAd = 0;
}

bool BaseAdManager::IsRewardedReady() const {
    return isInitialized && IsRewardedCanBeLoaded() && RewardedVideos().IsReady(rewardedVideos.adUnit);
}

void BaseAdManager::LoadRewarded() {
    if (IsRewardedActive()) {
        RewardedVideos().Load(rewardedVideos.adUnit);
    }
}

// While ads are inactive, the new callbacks are neither stored nor called. If no video is ready
// they are stored, but the player just gets a warning and a load begins. Only a video that is
// presented leads on to an outcome, and `onPreImpression` runs right before it.
void BaseAdManager::ShowRewardedVideo(RewardedAdType type, Action onCompleted, Action onFailed,
                                      Action onPreImpression) {
    if (!isInitialized || !IsRewardedActive()) {
        Warn("CheckYourConnection");
        if (!Device::IsNetworkReachable()) {
            AnnounceRewardedState();
        }
        return;
    }
    onRewardedAdCompleted = std::move(onCompleted);
    onRewardedAdFailed = std::move(onFailed);
    // Clears the reward of an earlier video, which would otherwise count for this one.
    rewardedCompleted = false;
    // Frees `KeepLoaded` to ask again even if an earlier request was never answered.
    rewardedVideos.isRequested = false;
    if (IsRewardedReady()) {
        if (onPreImpression) {
            onPreImpression();
        }
        EventLogger::LogRewardedAdImpression(type);
        Present(RewardedVideos(), rewardedVideos);
    } else {
        Warn("ExtraMoveLoad");
        EventLogger::LogRewardedAdNotFound(type);
        LoadRewarded();
    }
    LogRewardedAd(type, EventLogger::RewardedAdActionType::Clicked);
}

// The callback is copied out before it runs, because it may show another video and so replace the
// stored ones. The next load is requested first.
void BaseAdManager::EndRewardedVideo() {
    // Also after a video that could not be displayed, as a command of the queue may be waiting for the outcome.
    const Action callback = rewardedCompleted ? onRewardedAdCompleted : onRewardedAdFailed;
    adLoadingCanvas->SetActive(false);
    LoadRewarded();
    if (callback) {
        callback();
    }
    AnnounceRewardedState();
}

void BaseAdManager::AnnounceRewardedState() {
    onRewardedAdStateChanged();
    Badges::PushNotification(this);
}

RewardedAdDates& BaseAdManager::WatchDates() {
    if (!rewardedAdDates) {
        rewardedAdDates = RewardedAdDates::Load();
    }
    return *rewardedAdDates;
}

// `EndRewardedVideo` does not record the watch, so the code that grants the reward must call this
// for the daily limit to work.
void BaseAdManager::AddRewardedAdDate(RewardedAdType type) {
    WatchDates().Add(type, TimeController::Instance()->DayOfYear());
    LogRewardedAd(type, EventLogger::RewardedAdActionType::Watched);
}

// True means that another video may still be watched today. With a limit of 3, counts of 0 to 2
// pass and 3 does not.
bool BaseAdManager::CheckPreviouslyWatchedAdDates(RewardedAdType type) {
    return WatchDates().Count(type, TimeController::Instance()->DayOfYear()) < RemoteArgs().GetWatchableAdLimit(type);
}

// A pre-level reward taken after a failed level is logged under its own name,
// "RetryPreLevelReward".
void BaseAdManager::LogRewardedAd(RewardedAdType type, EventLogger::RewardedAdActionType action) const {
    const bool isRetry =
        type == RewardedAdType::PreLevelReward && HasAnyFlag(GameManager::Instance()->gameStatus, GameStatus::Fail);
    EventLogger::LogRewardedVideo(fmt::format("{}{}", isRetry ? "Retry" : "", EnumName(type)), action);
}

} // namespace Ads
