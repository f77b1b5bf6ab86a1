/*
 * Calls the event logger and compares what each outside service was told with the exact text
 * expected. The fixture starts the logger; its helper cuts out the part of a service's log that
 * one call added, while the tracking tests read the stored data of an event by name. Two large
 * tables cover the analytics and tracking formats, and smaller tests cover counters, the time
 * limit on milestones, muting and crash reports. Rows of the first table run against one logger
 * and depend on those before them, so their order matters.
 */
#include "game/server/transport/models/avatar_models.h"
#include "game/services/analytics/event_logger.h"

#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/gifts/gift_items.h"
#include "game/event_face/season_pass.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/services/notifications/notification_panel_rules.h"
#include "game/services/tracking/purchased_product.h"
#include "game/shop/store/store_types.h"
#include "game/startup/assets/download_operation_result.h"
#include "game/startup/remote/remote_data_controller.h"
#include "support/analytics_journey.h"

using testing::AllOf, testing::ElementsAre, testing::EndsWith, testing::HasSubstr, testing::SizeIs;

namespace {

// Stands in for the game's own enums where the logger takes a kind or reason. The numbers matter:
// First is expected as 1 in rewardedAdType, and Cancelled as 4 in the reason of a purchase.
enum class Kind { None, First, Cancelled = 4 };

class Reports : public AnalyticsJourney {
protected:
    // The word given here also ends the duplicate-object errors expected below, such as
    // "PoolObjectDuplicated_Cell_Analytics".
    void SetUp() override { StartFixture("Analytics"); }

    /// What a stand-in is told during the calls, without the times.
    static std::vector<std::string> Heard(const std::string& service, const std::function<void()>& calls) {
        // The log holds everything written since the test began, so its length is noted before the
        // calls and just the text after that point is read. If nothing is added, the slice is
        // empty and so is the result.
        const std::size_t start = ServiceLog(service).size();
        calls();
        std::vector<std::string> lines = Strings::SplitNonEmpty(ServiceLog(service).substr(start), '\n');
        for (std::string& line : lines) {
            // Drops the leading time up to and including the first space, so "T start Level-001"
            // becomes "start Level-001". In a line without a space, find returns npos, adding one
            // wraps to 0, and nothing is erased.
            line.erase(0, line.find(' ') + 1);
        }
        return lines;
    }
};

// Ids are matched character for character, including joined pieces such as "type: levelstep: 1",
// so tidying a label breaks a row. A value follows the id after a space and keeps a decimal point,
// as in "3.0"; events without a value end at the id. An empty optional part vanishes together with
// its colon: an offer without a product reads "sale:Menu:red". An empty attribution property is
// instead written as "Empty".
TEST_F(Reports, GameAnalyticsGetsItsIdsInTheirExactForms) {
    using Log = EventLogger;
    // Declared before the table because some rows capture it by reference. The in-app purchase id
    // loses its first two segments and the remaining dot, leaving "coinspack2", whereas the
    // pay-and-proceed event keeps the full id. The id "short" leaves nothing after the colon.
    const PurchasedProduct coins{.id = "com.zubzorph.coins.pack2"};
    // Rows share one logger, so an identical call can have a different result the second time: a
    // repeated failure, a repeated "cannot be continued" and an unchanged second dimension are all
    // expected to add nothing. Moving or removing a row can therefore change later ones. Failure
    // and completion carry their second argument in the last digits, 7 giving 100000007 and 120
    // giving 100000099. For an active streak breaker, 3 is reported as 6, 40 as 23, and 7
    // unchanged.
    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {[] { Log::LogLevelStarted(); },
         {"start Level-001", "design StartFlow:TutorialLevelStartedtype: levelstep: 1"}},
        {[] { Log::LogLevelFailed(120, 120); },
         {"fail Level-001:120 100000099", "design LevelFailed:Level-001: 1.0",
          "design BombScore:Level-001:Failed 0.0"}},
        {[] { Log::LogLevelFailed(120, 120); }, {}},
        {[] { Log::LogGameCannotBeContinued(); }, {"design GameCannotBeContinued:Level-001"}},
        {[] { Log::LogGameCannotBeContinued(); }, {}},
        {[] { Log::SetCustomDimension01(WinStreakBreakerState::Active, 3); }, {"dimension01 StreakBreakerActive_6"}},
        {[] { Log::SetCustomDimension01(WinStreakBreakerState::Active, 40); }, {"dimension01 StreakBreakerActive_23"}},
        {[] { Log::SetCustomDimension01(WinStreakBreakerState::Active, 7); }, {"dimension01 StreakBreakerActive_7"}},
        {[] { Log::SetCustomDimension01(WinStreakBreakerState::Passive, 7); }, {"dimension01 Default"}},
        {[] { Log::SetCustomDimension01(WinStreakBreakerState::Disabled, 7); }, {"dimension01 StreakBreakerDisabled"}},
        {[] { Log::SetCustomDimension03(0); }, {"dimension03 Default"}},
        {[] { Log::SetCustomDimension02(3, 1); }, {"dimension02 Rank3_1"}},
        {[] { Log::SetCustomDimension02(3, 1); }, {}},
        {[] { Log::LogMiniGameFail(0, Kind::First, -1, -1); }, {"fail MiniGame:Level-0-1 -100"}},
        {[] { Log::LogMiniGameWin(0, Kind::First, 2, 15); }, {"complete MiniGame:Level-002:15"}},
        {[] { Log::LogMiniGameSkip(0, Kind::First, 1, 3, 2); }, {"design MiniGameSkip:Level-001 3.0"}},
        {[] { Log::LogLevelQuit(); }, {"design LevelQuit:Level-001: 1.0"}},
        {[] {
             // Starts the level again because earlier rows have already reported its end, and a
             // second failure without a new start was silent. The expected lines are those of both
             // calls, in the order sent; on completion the bomb score comes before the result, on
             // failure after it.
             Log::LogLevelStarted();
             Log::LogLevelCompleted(120, 7);
         },
         {"start Level-001", "design StartFlow:TutorialLevelStartedtype: levelstep: 1",
          "design BombScore:Level-001:Completed 0.0", "complete Level-001:120 100000007",
          "design StartFlow:TutorialLevelCompletedtype: levelstep: 1"}},
        {[] { Log::LogContinueWithExtraMoves(2); }, {"design ContinueWithExtraMoves:Level-001 2.0"}},
        {[] { Log::LogELOScore(12.5); }, {"design ELOScoreChanged:Level-001 12.5"}},
        {[] { Log::LogUserRankChange(5, 3); }, {"design UserRankChange:RankIncrease:5to3:Level-001"}},
        {[] { Log::LogUserRankChange(3, 5); }, {"design UserRankChange:RankDecrease:3to5:Level-001"}},
        {[] { Log::LogEventLevelStarted("WaterLevels", 2, 3); }, {"start WaterLevels:Group-2:Level-003"}},
        {[] { Log::LogLevelStuck(); }, {"design LevelStuck:Level-001"}},
        {[] { Log::LogPowerUpPing("Bomb"); }, {"design PowerUpPing:Bomb"}},
        {[] { Log::LogPingedPower("Bomb"); }, {"design UsedPingedPowerUp:Bomb"}},
        {[] { Log::LogPingedPowerPurchase("Bomb", true); },
         {"design PingedPowerUpPurchase:Bomb:Source:ExtraBoosterPanel"}},
        {[] { Log::LogPingedPowerPurchase("Bomb", false); }, {"design PingedPowerUpPurchase:Bomb:Source:Store"}},
        {[] { Log::LogUserBehaviourForPreLevelAdvicePanel(false); }, {"design AdvicePanelBooster:Denied"}},
        {[] { Log::LogPreLevelUsageFromAdvicePanel(true); }, {"design BoosterUsedFromAdvice:First"}},
        {[] { Log::LogPreLevelUsageFromAdvicePanel(false); }, {"design BoosterUsedFromAdvice:Retry"}},
        {[] { Log::LogInventoryLifeChanges(-1, 4); }, {"design InventoryLifeChanges:Life:-1_4"}},
        {[] { Log::LogRewardedVideo("RetryPreLevelReward", Log::RewardedAdActionType::Watched); },
         {"design RewardedVideo:Watched:RetryPreLevelReward"}},
        {[] { Log::LogDailySpinRewardedVideo(3); }, {"design DailySpinRewardedVideo 3.0"}},
        {[] { Log::LogDailySpinGiftCollect(); }, {"design DailySpinGiftCollected"}},
        {[] { Log::LogClickedTimeBasedOffer("FreeCoinOffer"); }, {"design ClickedTimeBasedOffer:FreeCoinOffer"}},
        {[] { Log::LogPurchaseWithCoin("ExtraMoves"); }, {}},
        {[] { Log::LogSpecialOfferDisplayed("sale", "p1", "Menu", "red"); },
         {"design SpecialOfferDisplayed:sale:p1:Menu:red"}},
        {[] { Log::LogSpecialOfferStart("sale", "p1", "red"); }, {"design SpecialOfferStart:sale:p1:red"}},
        {[] { Log::LogSpecialOfferComplete("sale", "p1", "red"); }, {"design SpecialOfferComplete:sale:p1:red"}},
        {[] { Log::LogSpecialOfferPurchaseComplete("sale", "p1", "Menu", "red"); },
         {"design SpecialOfferPurchase:sale:p1:Menu:red"}},
        {[] { Log::LogZudOrivPurchaseComplete(ZudOrivPurchaseSource::Store, 3); },
         {"design ZudOrivPurchaseComplete:Store:None 3.0"}},
        {[&] { Log::LogPiggyBankPurchaseComplete(coins, 2, 500); }, {"design PiggyBank_Purchase:Step_2 500.0"}},
        {[&] { Log::LogLoseOfferPurchaseComplete(coins); }, {"design LoseOffer_Purchase"}},
        {[&] { Log::LogTriFoldPurchaseComplete("tier2", coins); }, {"design TriFold_Purchase:tier2"}},
        {[&] { Log::LogPayAndProceedPurchaseComplete(coins); },
         {"design PayAndProceed_Purchase:com.zubzorph.coins.pack2"}},
        {[] { Log::LogTriFoldPopUpImpression(); }, {"design TriFold_Popup_Impression"}},
        {[] { Log::LogDuplicateObjectError("Cell"); }, {"error DuplicateObjectError_Cell_False_Analytics"}},
        {[] { Log::LogPoolObjectDuplicated("Cell"); }, {"error PoolObjectDuplicated_Cell_Analytics"}},
        {[] { Log::LogRemoteDataReceived("", 1.5f); }, {"design RemoteDataReceived 1.5"}},
        {[] { Log::LogRemoteDataReceived("timeout", 2); }, {"design RemoteDataReceived:timeout 2.0"}},
        {[] { Log::LogLevelRemoteDataState(RemoteDataState::Active); }, {"design LevelRemoteDataState:Active"}},
        {[] { Log::LogAttributionProperty("ad", ""); }, {"design Attribution:ad:Empty"}},
        {[] { Log::LogAttributionError("no such ad-id & more words"); }, {"design Attribution:Error:nosuchad-id&more"}},
        {[] { Log::LogAddressableAssetDownloadFailed("k", "net", 2); },
         {"design AddressableAssetDownloadFailed:net:k 2.0"}},
        {[] { Log::LogAddressableBundleNotAvailableError("k"); }, {"error AddressableBundleNotAvailablek"}},
        {[] { Log::LogAddressableAssetLoadingBeforeDownloadError("k"); },
         {"error AddressableAssetLoadingBeforeDownload:k"}},
        {[] { Log::LogLowFPS(20); }, {"error LowFPS:Level-001"}},
        {[] { Log::LogFrameCountIncreased(6); }, {"design FrameCountIncreased 6.0"}},
        {[] { Log::LogAvatarClaimed(Log::AvatarType::User, 7); }, {"design AvatarClaimed:User 7.0"}},
        {[] { Log::LogNewlyClaimedAvatarRejected(Log::AvatarType::Team, -1); },
         {"design NewlyClaimedAvatarRejected:Team -1.0"}},
        {[] { Log::LogUsernameChangeConfirmed(2, 0); }, {"design UsernameChangeConfirmed:2:0:Player"}},
        {[] { Log::LogNotificationAuthRequested(); }, {"design NotificationAuthRequested:Level-001"}},
        {[] { Log::LogNotificationAuthResponse(true); }, {"design NotificationAuthResponse:Level-001:True"}},
        {[] { Log::LogTeamActivity(Log::TeamActivityLogType::LeaveFromTeam); }, {}},
        {[] { Log::LogStartedTutorialStep("Bubble", "Tap"); },
         {"design StartFlow:StartedTutorialSteptype: Bubblestep: Tap"}},
        {[] { Log::LogCompletedTutorialStep("Bubble", "Tap"); },
         {"design StartFlow:CompletedTutorialSteptype: Bubblestep: Tap"}},
        {[] { Log::LogLevelWinAnimationFinished("Stars", 1.5f); },
         {"design StartFlow:LevelWinAnimationFinishedtype: Starsduration: 1.5"}},
        {[] { Log::LogCloudAnimationFinished(2.5f); }, {"design StartFlow:CloudAnimationFinished 2.5"}},
        {[] { Log::LogDialogSceneStarted(true); }, {"design DialogSceneStarted:True"}},
        {[] { Log::LogRestartedWithPreLogin(); }, {"design RestartedWithPreLogin"}},
        {[] { Log::LogFirstGuidePanelAccepted(); }, {"design StartFlow:FirstGuidePanelAccepted"}},
        {[] { Log::LogInGameEventStart("Race", "May 1", DateTime::UnixEpoch(), ""); },
         {"design InGameEventStart:Race:May 1"}},
        {[] { Log::LogInGameEventStart("Race", "May 1", DateTime::UnixEpoch(), "Menu"); },
         {"design InGameEventStart:Race:May 1:Menu"}},
        {[] { Log::LogInGameEventClick("Race", "May 1", DateTime::UnixEpoch()); },
         {"design InGameEventClick:Race:May 1"}},
        {[] { Log::LogInGameEventCustom("Pass", "May 1", "FreeGift_Collected", 3); },
         {"design InGameEventCustom:Pass:May 1:FreeGift_Collected 3.0"}},
        {[] { Log::LogInGameEventCustom("Collect", "Score", 12); }, {"design InGameEventCustom:Collect:Score 12.0"}},
        {[] { Log::LogMastersLeagueStarted(24, "g1"); }, {"design MastersLeagueStarted:g1:24"}},
        {[] { Log::LogMastersLeagueCompleted(24, 2, 1.5f, "g1"); }, {"design MastersLeagueCompleted:g1:24:2 1.5"}},
        {[] { Log::LogTutorialStep("ZudOriv", "Claim"); }, {"design ZudOrivTutorial:Claim"}},
        {[] { Log::LogEnvironmentStarted(std::nullopt, "garden"); }, {"design EnvironmentStarted:Intro:garden"}},
        {[] { Log::LogEnvironmentComplete("spring", "garden"); }, {"design EnvironmentCompleted:spring:garden"}},
        {[] { Log::LogZudOrivInitializationFailed("spring", DownloadOperationResult::ConnectionError); },
         {"design ZudOrivInitializationFailed:spring:ConnectionError"}},
        {[] { Log::LogPiggyBankPopUpImpression("Piggy"); }, {"design PiggyBank_Popup_Impression"}},
        {[] { Log::LogTeamJourneyDirectsToTheTeamsPage(); }, {"design TeamJourneyDirectsToTheTeamsPage"}},
        {[] { Log::LogInAppPanelInitialization("ZudOriv", false); }, {"design ZudOrivPanelInAppInitialization:False"}},
        {[this] {
             Log::LogStoreOpened(InAppStore::StoreOpeningSource::GoldIndicatorMenu, 12);
             // The fraction tells cutting from rounding: 75.8 seconds must be reported as 75.0,
             // not 76.0. The row captures the fixture to be able to wait between opening and
             // closing.
             WaitSeconds(75.8f);
             Log::LogStoreClosed();
         },
         {"design StoreOpened:GoldIndicatorMenu:Default 12.0", "design StoreClosed 75.0"}},
        {[&] { Log::LogInAppPurchaseComplete(coins, 1, Kind::None); },
         {"design InAppPurchaseComplete:Level-001:coinspack2",
          "design FirstInAppPurchaseComplete:Level-001:coinspack2"}},
        {[] { Log::LogInAppPurchaseFail({.id = "short"}, 1, Kind::None, Kind::None); }, {"design InAppPurchaseFail:"}},
        {[] { Log::LogSpecialOfferDisplayed("sale", "", "Menu", "red"); },
         {"design SpecialOfferDisplayed:sale:Menu:red"}},
        {[] { Log::LogAttributionProperty("ad", " a-b.c & 0123456789abcdefg"); },
         {"design Attribution:ad:abc0123456789abc"}},
        {[] {
             // The keys gathered beforehand are joined in the order added, giving "-LPP-DW". The
             // first report uses them up, which is why the second identical call ends right after
             // the underscore.
             Log::AddDuplicateCurrencyObjectErrorKey("LPP");
             Log::AddDuplicateCurrencyObjectErrorKey("DW");
             Log::LogDuplicateObjectError("CurrencyObject");
             Log::LogDuplicateObjectError("CurrencyObject");
         },
         {"error DuplicateObjectError_-LPP-DW", "error DuplicateObjectError_"}},
    };
    // Two rows near the end show how attribution text is shortened to 16 characters. The property
    // drops spaces, dots, hyphens and the ampersand before the cut, giving "abc0123456789abc"; the
    // error drops the spaces but keeps the hyphen and ampersand, giving "nosuchad-id&more". An
    // empty list means this service hears nothing: coin purchases and leaving a team are expected
    // in the tracking table instead.
    for (const auto& [calls, lines] : cases) {
        EXPECT_EQ(Heard("game-analytics", calls), lines);
    }
}

// A plain string in the last column must equal the whole JSON text, so an added field breaks its
// row. Keys stand in byte order, with capitals first: "BuildingItemCount" precedes
// "activeItemCount". A missing template is written as "Intro", while an empty issue leaves its
// field out altogether, so that the data is just the duration.
TEST_F(Reports, TrackingGetsEachEventsOwnFields) {
    using Log = EventLogger;
    // A progression event carries the level's own fields beside the event's.
    const std::tuple<std::function<void()>, const char*, testing::Matcher<std::string>> cases[] = {
        {[] { Log::LogPingedPowerPurchase("Bomb", false); }, "PingedPowerPurchased",
         R"({"power":"Bomb","source":"Store"})"},
        {[] { Log::LogUserBehaviourForPreLevelAdvicePanel(true); }, "BoosterAdvicePanel",
         R"({"behaviour":"Accepted"})"},
        {[] { Log::LogPreLevelUsageFromAdvicePanel(false); }, "BoosterUsedFromAdvicePanel", R"({"type":"Retry"})"},
        {[] { Log::LogContinueWithExtraMoves(2); }, "ContinueWithExtraMoves", HasSubstr(R"("extraMoveIndex":2,)")},
        {[] { Log::LogMiniGameSkip(1, Kind::First, 4, 3, 2); }, "Skip",
         R"({"gameType":1,"impression":2,"index":1,"level":4,"tryCount":3})"},
        {[] { Log::LogInventoryLifeChanges(-1, 4); }, "InventoryLifeChanges",
         R"({"changeAmount":-1,"currentAmount":4})"},
        {[] { Log::LogPurchaseWithCoin("ExtraMoves"); }, "PurchaseWithCoin", R"({"type":"ExtraMoves"})"},
        {[] { Log::LogRewardedAdNotFound(Kind::First); }, "RewardedAdNotFound", R"({"rewardedAdType":1})"},
        {[] { Log::LogClickedTimeBasedOffer("FreeCoinOffer"); }, "ClickedTimeBasedOffer",
         R"({"offerType":"FreeCoinOffer"})"},
        {[] { Log::LogEnvironmentStarted(std::nullopt, "garden"); }, "Started",
         R"({"environmentID":"garden","templateID":"Intro"})"},
        {[] { Log::LogEnvironmentItemBuilt("spring", "garden", Gifts::EnvironmentItemBuilder::Type::Premium, 3, 2); },
         "ItemBuilt",
         R"({"BuildingItemCount":2,"activeItemCount":3,"builderType":"Premium","environmentID":"garden","templateID":"spring"})"},
        {[] { Log::LogMastersLeagueCompleted(24, 2, 1.5f, "g1"); }, "MastersLeagueCompleted",
         R"({"duration":24,"racersGroupID":"g1","rank":2,"score":1.5})"},
        {[] { Log::LogZudOrivInitializationFailed("spring", DownloadOperationResult::ConnectionError); },
         "ZudOrivInitializationFailed", R"({"reason":"ConnectionError","template":"spring"})"},
        {[] { Log::LogGDPRAccepted(true); }, "GDPR-Accepted", R"({"isSkip":true})"},
        {[] { Log::LogLevelWinAnimationFinished("Stars", 1.5f); }, "LevelWinAnimationFinished",
         R"({"duration":1.5,"step":"Stars"})"},
        {[] { Log::LogDialogSceneStarted(false); }, "DialogSceneStarted", R"({"videoReady":false})"},
        {[] { Log::LogAvatarSelected(Log::AvatarType::Team, 4); }, "Selected", R"({"ID":4,"type":"Team"})"},
        {[] { Log::LogNotificationAuthResponse(false); }, "AuthResponse", R"({"response":false})"},
        {[] { Log::LogTeamActivity(Log::TeamActivityLogType::LeaveFromTeam); }, "LeaveFromTeam", "{}"},
        {[] { Log::LogUpdateTeamUser(Log::UpdateTeamUserLogType::MakeColeader, "u9"); }, "MakeColeader",
         R"({"userID":"u9"})"},
        {[] { Log::LogRemoteDataReceived("", 1.5f); }, "RemoteDataReceived", R"({"duration":1.5})"},
        {[] { Log::LogRemoteDataReceived("timeout", 2); }, "RemoteDataReceived",
         R"({"duration":2.0,"occuredIssue":"timeout"})"},
        {[] { Log::LogEventLevelStarted("WaterLevels", 2, 3); }, "LevelStarted",
         R"({"eventName":"WaterLevels","group":2,"levelIndex":3})"},
    };
    for (const auto& [call, name, data] : cases) {
        // Counted for each call because a name can recur: "RemoteDataReceived" has two rows, and
        // the second finds the first one's data already there.
        const std::size_t before = TrackedData(name).size();
        call();
        const std::vector<std::string> after = TrackedData(name);
        // Catches an event that is sent twice as well as one that is not sent.
        EXPECT_EQ(after.size(), before + 1) << name;
        // Looks through all data stored under the name, so it does not rely on the position of the
        // new entry.
        EXPECT_THAT(after, testing::Contains(data)) << name;
    }
}

TEST_F(Reports, EachAnswerToTheNotificationPanelCountsOnFromTheLast) {
    for (int answer = 0; answer < 3; ++answer) {
        EventLogger::NotificationPanelResponse(Notifications::NotificationPanelTriggerType::OutOfLife, 1, 2);
    }
    // Requires exactly three reports, one for each count, in whatever order they are returned. The
    // comma after each number keeps 1 from also matching 10 or 12.
    EXPECT_THAT(TrackedData("NotificationPanelResponse"),
                testing::UnorderedElementsAre(HasSubstr(R"("panelResponseCount":1,)"),
                                              HasSubstr(R"("panelResponseCount":2,)"),
                                              HasSubstr(R"("panelResponseCount":3,)")));
}

TEST_F(Reports, EarlyMilestonesCountOnlyOnTheFirstTwoDays) {
    struct Case {
        int level;
        int hoursSinceFirstSession;
        // Whether the call should send its two attribution lines; otherwise it must send none.
        bool counts;
    };
    // The test starts at noon, so 40 hours earlier is the evening of the day before yesterday.
    for (const auto [level, hours, counts] : {Case{25, 30, true}, {25, 40, false}, {50, 99, true}, {30, 1, false}}) {
        // Moves the first session instead of the clock. Thirty hours before noon is 06:00
        // yesterday, which still counts for level 25; forty hours is 20:00 two dates back, which
        // does not, though it is under 48 hours. So calendar days decide, not elapsed hours.
        QZPlayerPrefs::SetDateTime(PlayerprefKeys::firstSessionTime, Clock::Now().AddHours(-hours));
        // Level 50 still reports after 99 hours, so the day limit does not hold for it, and level
        // 30 stays silent even after one hour because it is no milestone.
        EXPECT_THAT(Heard("attribution", [level] { EventLogger::LogReachLevel(level); }), SizeIs(counts ? 2 : 0))
            << level << " after " << hours;
    }
}

TEST_F(Reports, TheEventsOfOneAdShareItsNumberAndACancelledPurchaseIsNoFailure) {
    // Gives the counter a known start. The offer moves it from 6 to 7 and the completion must
    // reuse 7; raising it again there would split one ad into two.
    QZPlayerPrefs::SetInt(PlayerprefKeys::userRewardedAdId, 6);
    EventLogger::LogRewardedAdOffered(Kind::First);
    EventLogger::LogRewardedAdCompleted(Kind::First);
    EventLogger::LogInAppPurchaseFail({.id = "gold"}, 1, Kind::First, Kind::Cancelled);

    for (const char* name : {"RewardedAdOffered", "RewardedAdCompleted"}) {
        EXPECT_THAT(TrackedData(name), ElementsAre(R"({"rewardedAdType":1,"userRewardedAdId":7})"));
    }
    // The end of the text is enough here: reason 4 is Kind::Cancelled, and status 3 is the outcome
    // expected for it. The fields before these are left open.
    EXPECT_THAT(TrackedData("Purchase"), ElementsAre(EndsWith(R"("purchaseSource":1,"reason":4,"status":3})")));
}

TEST_F(Reports, TheMuteSwitchStopsTheFunnelButNotTeamOrInputReports) {
    // The flag is static, so it governs all the logger calls that follow in this test.
    EventLogger::isDebugMode = true;
    EventLogger::LogGDPRShown();
    EventLogger::LogChatActivity(EventLogger::TeamChatActivityLogType::SendLife, 12);
    EventLogger::LogInputDownError("FunctionNull");
    // Unmuted, the same state gives "dimension01 StreakBreakerDisabled" in the table above, so
    // silence here is the switch at work.
    EXPECT_THAT(Heard("game-analytics", [] { EventLogger::SetCustomDimension01(WinStreakBreakerState::Disabled, 0); }),
                testing::IsEmpty())
        << "the dimensions keep still too";

    // Muting must also leave the stored funnel step untouched, not just hold back the report.
    EXPECT_FALSE(QZPlayerPrefs::HasKey(PlayerprefKeys::startFlowStep));
    // The two are the chat and input reports checked next; a third would mean that the consent
    // event got through.
    EXPECT_THAT(Tracked(), SizeIs(2));
    EXPECT_THAT(TrackedData("SendLife"), ElementsAre(R"({"teamID":12})"));
    EXPECT_THAT(TrackedData("InputDownAlreadyEnabledError"),
                ElementsAre(HasSubstr(R"("functionName":"FunctionNull")")));
}

TEST_F(Reports, ALoggedExceptionReachesCrashReportingWithTheLatestSteps) {
    // Must come before the exception, since the crash report is expected to contain the steps that
    // led up to it.
    EventLogger::LogPower("Shuffle");
    // Guarded keeps the throw from ending the test, so that the checks below can look at what was
    // logged.
    Guarded(nullptr, [] { throw std::runtime_error("an expected mishap"); });

    // Without the alias used in the table tests, Log here is the engine's log and not EventLogger.
    EXPECT_THAT(Log::TakeExceptions(), SizeIs(1));
    EXPECT_THAT(ServiceLog("crash-reports"), AllOf(HasSubstr("an expected mishap"), HasSubstr("PowerUsed:Shuffle")));
}

// Uses plain TEST, so the fixture's SetUp does not run and no logger is started for it. The input
// error is included because muting does not stop it, so its silence here must have another cause.
TEST(ReportsWithoutTheLogger, AreSilent) {
    EventLogger::LogLevelStarted();
    EventLogger::LogCurrencyChanges();
    EventLogger::LogInputDownError("FunctionNull");
    // Shows that no event id was stored by the calls. It presumes that the key is absent when the
    // test begins, so an earlier test that left it behind would make this one fail.
    EXPECT_FALSE(QZPlayerPrefs::HasKey(PlayerprefKeys::previousEventID));
}

} // namespace
