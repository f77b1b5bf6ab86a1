#pragma once

#include "engine/core/date_time.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"
#include "game/foundation/singleton.h"
#include "game/services/analytics/report_records.h"
#include "game/services/tracking/parameter.h"

class EventTrackingSettings;
struct PurchasedProduct;
enum class RemoteDataState;
enum class UnitType;
enum class WinStreakBreakerState;
namespace InGameEvents {
enum class InGameEventType;
}
namespace Quests {
class Quest;
}
namespace InAppStore {
enum class StoreOpeningSource;
}
namespace Notifications {
enum class NotificationPanelTriggerType;
}
namespace ZubZorphAPI::Models {
enum class AvatarType;
}

/// The one way by which the game reports to analytics. A feature passes the facts, `EventLogger::LogLevelStarted()`,
/// and the report turns them into what each service expects. Reports never fail and never wait. They are static, and
/// silent in a scene without the manager, so no caller has to look for it. Each topic has its file in reports/.
class EventLogger : public Singleton<EventLogger> {
public:
    NAMED_MEMBER_ENUM(RewardedAdActionType, Clicked, Watched);
    /// The names of these three are sent as the names of events.
    NAMED_MEMBER_ENUM(TeamActivityLogType, CreateTeam = 1, JoinTeam = 2, LeaveFromTeam = 3, EditTeam = 4);
    NAMED_MEMBER_ENUM(UpdateTeamUserLogType, MakeColeader = 1, DemoteColeader = 2, KickOutFromTeam = 3);
    NAMED_MEMBER_ENUM(TeamChatActivityLogType, SendMessage = 1, SendLifeRequest = 2, SendLife = 3,
                      ClaimZudOrivReward = 4);

    using AvatarType = ZubZorphAPI::Models::AvatarType;
    using DailyBonusRewardInfo = RewardedAdRewardInfo;

    void Describe(Fields& fields) override;

    /// The tracking settings in force; null without the manager.
    static std::shared_ptr<EventTrackingSettings> Settings();
    static void SetLiveSettings(std::shared_ptr<EventTrackingSettings> settings);

    /// The mute switch. Team reports, attribution properties and errors, and the input error ignore it.
    static inline PerRun<bool> isDebugMode;

    // The groups that game analytics splits players into.
    static void SetCustomDimension01(WinStreakBreakerState state, int streakCount = 0);
    static void SetCustomDimension02(int userRank, std::optional<int> secondaryUserRank = {});
    static void SetCustomDimension03(int winStreakCount);
    /// Whether the third has been set in this run.
    static bool IsWinStreakCountLogged();

    // Levels.
    static void LogLevelStarted();
    static void LogLevelCompleted(int totalMoves, int completeMoves);
    /// Once for each attempt.
    static void LogLevelFailed(int totalMoves, int completeMoves);
    static void LogLevelQuit();
    static void LogFirstLose();
    static void LogLevelStuck();
    /// Once for each level.
    static void LogGameCannotBeContinued();
    /// `index` is how often the moves have run out in this level.
    static void LogContinueWithExtraMoves(int index);
    /// Only milestones are reported.
    static void LogReachLevel(int level);
    static void LogELOScore(double eloScore);
    static void LogUserRankChange(int previousRank, int newRank);
    static void LogEventLevelStarted(const std::string& eventName, int group, int levelIndex);
    static void LogEventLevelCompleted(const std::string& eventName, int group, int levelIndex, int completeMoves);
    static void LogBoosterTracking(const std::vector<std::pair<std::string, std::string>>& parameters);

    // Power-ups, by the names of their inventory types, and the advice panel.
    static void LogPower(const std::string& type);
    static void LogPingedPower(const std::string& type);
    static void LogPowerUpPing(const std::string& type);
    static void LogPingedPowerPurchase(const std::string& type, bool extraBoosterPanel);
    static void LogUserBehaviourForPreLevelAdvicePanel(bool useClicked);
    static void LogPreLevelUsageFromAdvicePanel(bool firstUsage);

    // Live events. The two forms of the start date are the event's `StartDateString` and `startDateTime`.
    static void LogInGameEventClick(const std::string& eventName, const std::string& startDateStr, DateTime startDate);
    static void LogInGameEventStart(const std::string& eventName, const std::string& startDateStr, DateTime startDate,
                                    const std::optional<std::string>& startSource = {});
    static void LogInGameEventStart(InGameEvents::InGameEventType eventType);
    static void LogInGameEventPlay(InGameEvents::InGameEventType eventType, const std::string& startDateStr,
                                   DateTime startDate);
    static void LogInGameEventComplete(InGameEvents::InGameEventType eventType, const std::string& startDateStr,
                                       DateTime startDate, const std::string& details, float completeRatio,
                                       const Parameters& customParameters = {});
    static void LogInGameEventFail(InGameEvents::InGameEventType eventType, const std::string& startDateStr,
                                   DateTime startDate, const std::string& details,
                                   const Parameters& customParameters = {});
    static void LogInGameEventRewardClaimed(InGameEvents::InGameEventType eventType, DateTime startDate,
                                            const std::string& source, const Parameters& customParameters = {});
    static void LogInGameEventCustom(const std::string& eventName, const std::string& startDateStr,
                                     const std::string& message, float value);
    static void LogInGameEventCustom(const std::string& eventName, const std::string& message, float value);
    static void LogInGameEventTutorialCompleted(const std::string& eventName, DateTime startDate);
    static void LogIntroductionPanelImpression(InGameEvents::InGameEventType eventType);
    static void LogPiggyBankPopUpImpression(const std::string& eventName);
    static void LogLuckyDrawCachedItems(DateTime startDate, int restartInPeriod, bool isCollected, bool withAvatar,
                                        int step);
    static void LogLuckyDrawContinue(DateTime startDate, int restartInPeriod, bool withAvatar, int step, int cost);
    static void LogTeamJourneyDirectsToTheTeamsPage();
    /// A step of an event's own tutorial, by the step's name.
    static void LogTutorialStep(const std::string& eventName, const std::string& step);

    // The season pass and the menu's environments. Without a template, the environment is that of the first run.
    static void LogZudOrivStageClaimed(DateTime startDate, bool isFree, int step);
    static void LogMastersLeagueStarted(int durationHours, const std::string& racersGroupID);
    static void LogMastersLeagueCompleted(int durationHours, int rank, float score, const std::string& racersGroupID);
    static void LogEnvironmentStarted(const std::optional<std::string>& templateID, const std::string& environmentID);
    static void LogEnvironmentComplete(const std::optional<std::string>& templateID, const std::string& environmentID);
    /// `builderType` is an `EnvironmentItemBuilder::Type`.
    static void LogEnvironmentItemBuilt(const std::optional<std::string>& templateID, const std::string& environmentID,
                                        const ReportedEnum& builderType, int activeItemCount, int buildingItemCount);
    /// `reason` is a `DownloadOperationResult`.
    static void LogZudOrivInitializationFailed(const std::string& templateName, const ReportedEnum& reason);

    // Mini-games.
    static void LogMiniGameStart(int index, const ReportedEnum& type, int level);
    static void LogMiniGameWin(int index, const ReportedEnum& type, int level, int winScore);
    static void LogMiniGameFail(int index, const ReportedEnum& type, int level, float completeRatio);
    static void LogMiniGameSkip(int index, const ReportedEnum& type, int level, int tryCount, int impressionCount);

    // Currencies, rewarded ads and daily rewards.
    /// Reports the economy's log of changes and empties it.
    static void LogCurrencyChanges();
    static void LogInventoryLifeChanges(int changeAmount, int currentAmount);
    static void LogPurchaseWithCoin(const std::string& type);
    /// Starts a new number, which the impression and the completion share.
    static void LogRewardedAdOffered(const ReportedEnum& rewardedAdType);
    static void LogRewardedAdImpression(const ReportedEnum& rewardedAdType);
    static void LogRewardedAdNotFound(const ReportedEnum& rewardedAdType);
    static void LogRewardedAdCompleted(const ReportedEnum& rewardedAdType,
                                       const std::optional<std::vector<RewardedAdRewardInfo>>& rewards = {});
    static void LogRewardedVideo(const std::string& rewardType, RewardedAdActionType actionType);
    static void LogDailySpinRewardedVideo(int index);
    static void LogDailyBonusClaim(const std::vector<DailyBonusRewardInfo>& rewardInfos, int dayNumber,
                                   bool isRewardedAdWatch);
    static void LogMonthlyBonusClaim(const std::vector<DailyBonusRewardInfo>& rewardInfos, int prizeIndex,
                                     int dayCount);
    static void LogDailySpinGiftCollect();
    static void LogClickedTimeBasedOffer(const std::string& offerType);

    // Daily and weekly quests.
    static void LogDailyQuestChosen(const Quests::Quest& quest);
    static void LogDailyQuestSwitched(const Quests::Quest& from, const Quests::Quest& to);
    static void LogWeeklyQuestClaimed(const Quests::Quest& quest);
    static void LogDailyQuestChest(int chestIndex, const std::string& status);
    static void LogWeeklyQuestChest(int chestIndex, const std::string& status);
    static void LogQuestNavigation();
    /// These two report two seconds late, with what the quest held now.
    static void LogQuestComplete(const Quests::Quest& quest);
    static void LogQuestExpired(const Quests::Quest& quest);

    // The store, purchases and offers.
    static void LogStoreOpened(InAppStore::StoreOpeningSource visitSource, int level);
    static void LogStoreClosed();
    /// Of the visit that is under way, or `None`.
    static InAppStore::StoreOpeningSource StoreVisitSource();
    static void LogInAppProductsInitialized(float duration);
    static void LogInAppPurchaseStart(const PurchasedProduct& product, float coefficient, const ReportedEnum& source,
                                      const Parameters& parameters = {});
    static void LogInAppPurchaseComplete(const PurchasedProduct& product, float coefficient, const ReportedEnum& source,
                                         const Parameters& parameters = {});
    /// `reason` is the store's; number 4 is the player's own cancellation.
    static void LogInAppPurchaseFail(const PurchasedProduct& product, float coefficient, const ReportedEnum& source,
                                     const ReportedEnum& reason, Parameters parameters = {});
    static void LogInAppPanelInitialization(const std::string& eventName, bool isInitialized);
    static void LogZudOrivPurchaseComplete(const ReportedEnum& zudOrivPurchaseSource, int step);
    static void LogPiggyBankPurchaseComplete(const PurchasedProduct& product, int purchaseCount,
                                             int coinAmountOnPurchase);
    static void LogLoseOfferPurchaseComplete(const PurchasedProduct& product);
    static void LogTriFoldPurchaseComplete(const std::string& logID, const PurchasedProduct& product);
    static void LogPayAndProceedPurchaseComplete(const PurchasedProduct& product);
    static void LogTriFoldPopUpImpression();
    static void LogSpecialOfferDisplayed(const std::string& offerID, const std::string& productID,
                                         const std::string& area, const std::string& templateID);
    static void LogSpecialOfferStart(const std::string& offerID, const std::string& productID,
                                     const std::string& templateID);
    static void LogSpecialOfferComplete(const std::string& offerID, const std::string& productID,
                                        const std::string& templateID);
    static void LogSpecialOfferPurchaseComplete(const std::string& offerID, const std::string& productID,
                                                const std::string& area, const std::string& templateID);

    // A new player's first minutes. These four set the preference "StartFlowStep" to 1, 2, 3 and 4; each caller reports
    // only while it holds the number before.
    static void LogGDPRShown();
    static void LogGDPRAccepted(bool skipped);
    static void LogFirstLevelOpened();
    static void LogFirstBubblePop();

    static void LogRestartedWithPreLogin();
    static void LogLoadingStarted();
    static void LogLoadingCompleted(float duration);
    static void LogFirstGuidePanelAccepted();
    static void LogFirstInput();
    static void LogStartedTutorialStep(const std::string& tutorialType, const std::string& tutorialStep);
    static void LogCompletedTutorialStep(const std::string& tutorialType, const std::string& tutorialStep);
    static void LogDialogSceneStarted(bool isVideoPlayerReady);
    static void LogDialogSceneCompleted();
    static void LogDialogSceneSkipped();
    static void LogSwipeDetected(UnitType unitType, float duration, float distance);
    /// The animations are reported on the first levels only.
    static void LogCloudAnimationStarted();
    static void LogCloudAnimationFinished(float duration);
    static void LogLevelWinAnimationStarted();
    static void LogLevelWinAnimationFinished(const std::string& step, float duration);

    // Avatars, accounts, teams and the permission to notify.
    static void LogAvatarClaimed(AvatarType avatarType, int avatarID);
    static void LogAvatarSelected(AvatarType avatarType, int avatarID);
    static void LogAvatarClaimPanelShowed(AvatarType avatarType, int avatarID);
    static void LogNewlyClaimedAvatarSelected(AvatarType avatarType, int avatarID);
    static void LogNewlyClaimedAvatarRejected(AvatarType avatarType, int avatarID);
    static void LogAppleLogin();
    static void LogFacebookLogin();
    static void LogFacebookLike();
    static void LogInstagramFollow();
    static void LogUsernameChangeConfirmed(int nameInfo, int shuffleCount);
    static void LogTeamActivity(TeamActivityLogType logType, std::optional<int> teamId = {});
    static void LogUpdateTeamUser(UpdateTeamUserLogType logType, const std::string& userId);
    static void LogChatActivity(TeamChatActivityLogType logType, std::optional<int> teamId);
    /// `responseType` is 0 for closed, 1 for accepted and 2 for declined.
    static void NotificationPanelResponse(Notifications::NotificationPanelTriggerType panelActivationSource,
                                          int responseType, int directedTo = 0);
    static void LogNotificationAuthRequested();
    static void LogNotificationAuthResponse(bool isAuthGranted);

    // The running application.
    static void LogForceUpdateRequired();
    static void LogRestartGame();
    static void LogUserLeftDueToLives();
    static void LogRemoteDataRequest();
    static void LogRemoteDataReceived(const std::string& occurredIssue, float duration);
    static void LogLevelRemoteDataState(RemoteDataState remoteDataState);
    static void LogInformationPanelDisplayed(const std::string& source);
    static void LogUpdateRewardDisplayed(const ReportedEnum& type);
    static void LogUpdateRewardClaimed(const ReportedEnum& type);
    static void LogScreen();
    static void LogFrameCountIncreased(int increaseAmount);
    static void LogLowFPS(int averageFPS);
    static void LogAddressableInitializeStarted();
    static void LogAddressableInitializeFinished(float duration);
    static void LogAddressableAssetDownloading(const std::string& key);
    static void LogAddressableAssetDownloaded(const std::string& key, int tryCount);
    static void LogAddressableAssetDownloadFailed(const std::string& key, const std::string& reason, int tryCount);

    // Where the installation came from.
    static void LogAttributionProperty(const std::string& propertyName, const std::string& value);
    static void LogAttributionError(const std::string& errorMessage);
    static void LogAdjustAttributionReceived(const std::string& campaignCode, const std::string& fbInstallReferrer,
                                             float receivedTime);
    static void LogAppsFlyerAttributionReceived(float responseTime, const std::string& conversionData);
    static void LogAppsFlyerCampaignCodeChanged(const std::string& campaignCode, const std::string& from,
                                                float responseTime);
    static void LogAppsFlyerAttributionFailed(float responseTime, const std::string& error);
    static void LogAppsFlyerDeepLinkReceived(float responseTime, const std::string& deepLinkEventArgs);

    // Faults that the game finds in itself.
    static void LogAddressableAssetLoadingBeforeDownloadError(const std::string& key);
    static void LogAddressableBundleNotAvailableError(const std::string& key);
    static void LogPoolObjectDuplicated(const std::string& poolObjectType);
    static void LogDuplicateObjectError(const std::string& poolObjectType);
    static void LogInputDownError(const std::string& functionName);
    /// Screens leave a short code whenever they lay out currency objects; the report of a duplicate lists them.
    static void AddDuplicateCurrencyObjectErrorKey(const std::string& code);

protected:
    void Awake() override;
    void Start() override;

private:
    static bool IsMuted();
    static void LogSessionScore();
    static void LogCachedCurrencyChange();
    static void LogDuplicateCurrencyObjectError();

    Task LogSessionInfoAsync();
    /// Reports what the last run left, once the other managers are up.
    Task FinishStartUp();
    void RegisterToCollectAction();
    void OnApplicationPauseAction(bool pause);

    std::shared_ptr<EventTrackingSettings> liveAPISettings;
    std::shared_ptr<EventTrackingSettings> testAPISettings;
};
