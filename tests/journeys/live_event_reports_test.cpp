/*
 * Sends live-event analytics reports through EventLogger and compares what arrives at the tracking
 * service, game analytics and product analytics with literal expected text. The first test walks a
 * table whose rows pair one call with its expected outcome, so a new report is covered by adding a
 * row. The second sends a few reports by hand and checks key spelling and value types, which
 * differ between services. Both need a launched game before the first report is sent.
 */
#include "game/economy/gifts/gift_items.h"
#include "game/event_face/in_game_event_type.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/assets/download_operation_result.h"
#include "support/analytics_journey.h"

using InGameEvents::InGameEventType;
using testing::HasSubstr, testing::ElementsAre, testing::Not;

namespace {

const DateTime START = DateTime::Utc(2026, 3, 5, 8);
// The same moment as START in Unix seconds: 1767225600 for the start of 2026, plus 63 days and 8
// hours. It is text because it is spliced into the expected JSON, where it stands unquoted as a
// number. Change both constants together.
constexpr char START_SECONDS[] = "1772697600";

// One row of the table. An empty design skips the game analytics check; it does not assert that no
// line was written.
struct Report {
    std::function<void()> send;
    std::string trackedName;
    /// The parameters that the tracking service receives, keys in alphabetical order.
    std::string trackedData;
    /// A line of game analytics, or nothing.
    std::string design;
};

// The senders capture nothing and read only the namespace constant START, so they stay valid after
// this function returns.
std::vector<Report> Reports() {
    using enum InGameEventType;
    // A std::string, since two raw literals cannot be joined with +.
    const std::string at = START_SECONDS;
    // Extra parameters are merged into the sorted keys: rank falls before startDate, tries after
    // it. An empty source adds no segment to the design id, while "x" adds ":x". Whole values keep
    // a decimal there, so 1 is expected as 1.0. A report without parameters is tracked as null.
    return {
        {[] { EventLogger::LogInGameEventStart("QuickRace", "05032026", START, ""); }, "Start",
         R"({"eventName":"QuickRace","startDate":)" + at + R"(,"startSource":""})",
         "design InGameEventStart:QuickRace:05032026"},
        {[] { EventLogger::LogInGameEventComplete(StrikeCup, "05032026", START, "", 0.5f, {}); }, "Complete",
         R"({"eventName":"StrikeCup","startDate":)" + at + "}", "design InGameEventComplete:StrikeCup:05032026 0.5"},
        {[] { EventLogger::LogInGameEventComplete(SpeedRace, "05032026", START, "x", 1, {{"rank", 2}}); }, "Complete",
         R"({"eventName":"SpeedRace","rank":2,"startDate":)" + at + "}",
         "design InGameEventComplete:SpeedRace:05032026:x 1.0"},
        {[] { EventLogger::LogInGameEventFail(StreakPath, "05032026", START, "Stage3", {{"tries", 4}}); }, "Fail",
         R"({"eventName":"StreakPath","startDate":)" + at + R"(,"tries":4})",
         "design InGameEventFail:StreakPath:05032026:Stage3"},
        {[] { EventLogger::LogInGameEventRewardClaimed(WeeklyContest, START, "Menu", {{"rank", 1}}); }, "Claim",
         R"({"claimSource":"Menu","eventName":"WeeklyContest","rank":1,"startDate":)" + at + "}", ""},
        {[] { EventLogger::LogInGameEventTutorialCompleted("ZudOriv", START); }, "TutorialCompleted",
         R"({"eventName":"ZudOriv","startDate":)" + at + "}", ""},
        {[] { EventLogger::LogLuckyDrawCachedItems(START, 2, true, false, 3); }, "LuckyDrawCachedItems",
         R"({"isCollected":true,"restartInPeriod":2,"startDate":)" + at + R"(,"step":3,"withAvatar":false})", ""},
        {[] { EventLogger::LogLuckyDrawContinue(START, 1, true, 4, 900); }, "LuckyDrawContinue",
         R"({"cost":900,"restartInPeriod":1,"startDate":)" + at + R"(,"step":4,"withAvatar":true})", ""},
        {[] { EventLogger::LogPiggyBankPopUpImpression("PiggyBank"); }, "PopUpImpression",
         R"({"eventName":"PiggyBank"})", "design PiggyBank_Popup_Impression"},
        {[] { EventLogger::LogZudOrivStageClaimed(START, false, 7); }, "ZudOrivStageClaimed",
         R"({"isFree":false,"startDate":)" + at + R"(,"step":7})", ""},
        {[] { EventLogger::LogMastersLeagueStarted(24, "g1"); }, "MastersLeagueStarted",
         R"({"duration":24,"racersGroupID":"g1"})", "design MastersLeagueStarted:g1:24"},
        {[] { EventLogger::LogMastersLeagueCompleted(24, 2, 1.5f, "g1"); }, "MastersLeagueCompleted",
         R"({"duration":24,"racersGroupID":"g1","rank":2,"score":1.5})", "design MastersLeagueCompleted:g1:24:2 1.5"},
        {[] { EventLogger::LogTeamJourneyDirectsToTheTeamsPage(); }, "TeamJourneyDirectsToTheTeamsPage", "null",
         "design TeamJourneyDirectsToTheTeamsPage"},
        {[] { EventLogger::LogTutorialStep("ZudOriv", "CollectFreeGift"); }, "Tutorial",
         R"({"eventName":"ZudOriv","step":"CollectFreeGift"})", "design ZudOrivTutorial:CollectFreeGift"},
        {[] { EventLogger::LogEnvironmentStarted({}, "Garden"); }, "Started",
         R"({"environmentID":"Garden","templateID":"Intro"})", "design EnvironmentStarted:Intro:Garden"},
        {[] { EventLogger::LogEnvironmentComplete("Spring26", "Garden"); }, "Completed",
         R"({"environmentID":"Garden","templateID":"Spring26"})", "design EnvironmentCompleted:Spring26:Garden"},
        {[] {
             // BuildingItemCount comes first because capitals sort before small letters. The last
             // argument, 1, is also the design value, while the 3 becomes part of the id.
             EventLogger::LogEnvironmentItemBuilt("Spring26", "Garden", Gifts::EnvironmentItemBuilder::Type::Premium, 3,
                                                  1);
         },
         "ItemBuilt",
         R"({"BuildingItemCount":1,"activeItemCount":3,"builderType":"Premium","environmentID":"Garden",)"
         R"("templateID":"Spring26"})",
         "design EnvironmentItemBuilt:Spring26:Garden:Premium:3 1.0"},
        {[] { EventLogger::LogZudOrivInitializationFailed("Spring26", DownloadOperationResult::FreeSpaceError); },
         "ZudOrivInitializationFailed", R"({"reason":"FreeSpaceError","template":"Spring26"})",
         "design ZudOrivInitializationFailed:Spring26:FreeSpaceError"},
    };
}

TEST_F(AnalyticsJourney, EachLiveEventReportReachesTheTrackingServiceAndGameAnalyticsUnderItsOwnNames) {
    StartAtLevel(12);
    DismissPopUps();
    for (const Report& report : Reports()) {
        // The name alone would not identify a failing row, as two rows are tracked as Complete.
        SCOPED_TRACE(report.trackedName + " " + report.trackedData);
        // Counted anew for each row, because earlier reports under the same name stay in the list:
        // the second Complete row starts with at least one.
        const size_t before = TrackedData(report.trackedName).size();
        report.send();
        const std::vector<std::string> data = TrackedData(report.trackedName);
        // Stops the test here, since back() on an empty vector is undefined.
        ASSERT_EQ(data.size(), before + 1);
        // Compares the whole text, so an additional parameter, another key order or a number
        // turned into a string fails.
        EXPECT_EQ(data.back(), report.trackedData);
        if (!report.design.empty()) {
            // The line break pins the end of the line: an expected 0.5 does not match 0.55.
            EXPECT_THAT(ServiceLog("game-analytics"), HasSubstr(report.design + "\n"));
        }
    }
}

// The keys differ even within one report: product analytics gets ActiveItemCount and
// buildingItemCount, the tracking service activeItemCount and BuildingItemCount.
TEST_F(AnalyticsJourney, TheLiveEventReportsKeepTheLetterCaseOfEachServicesKeys) {
    StartAtLevel(12);
    DismissPopUps();
    EventLogger::LogEnvironmentItemBuilt("Spring26", "Garden", Gifts::EnvironmentItemBuilder::Type::Default, 3, 1);
    EventLogger::LogMastersLeagueCompleted(24, 2, 1.5f, "g1");
    EventLogger::LogZudOrivInitializationFailed("Spring26", DownloadOperationResult::Aborted);
    EventLogger::LogInGameEventCustom("ZudOriv", "05032026", "FreeGift_Collected", 4);
    // This overload takes no date, so the id has one segment fewer than the one above.
    EventLogger::LogInGameEventCustom("CollectAndWin", "Score", 12);
    WaitForDelivery();

    const std::string product = ServiceLog("product-analytics");
    EXPECT_THAT(product, HasSubstr(R"(event EnvironmentItemBuilt {"TemplateID":"Spring26","EnvironmentID":"Garden",)"
                                   R"("BuilderType":"Default","ActiveItemCount":3,"buildingItemCount":1})"));
    // The numbers are quoted here, whereas the tracking service receives 24, 1.5 and 2 as JSON
    // numbers.
    EXPECT_THAT(product, HasSubstr(R"(event MastersLeagueCompleted {"Duration":"24","Score":"1.5","Rank":"2",)"
                                   R"("RacersGroupID":"g1"})"));
    // The template travels as Asset here and as template to the tracking service.
    EXPECT_THAT(product, HasSubstr(R"(event ZudOrivInitializationFailed {"Reason":"Aborted","Asset":"Spring26"})"));
    const std::string design = ServiceLog("game-analytics");
    EXPECT_THAT(design, HasSubstr("design InGameEventCustom:ZudOriv:05032026:FreeGift_Collected 4.0\n"));
    EXPECT_THAT(design, HasSubstr("design InGameEventCustom:CollectAndWin:Score 12.0\n"));
    // Custom events reach game analytics but must not be tracked.
    EXPECT_THAT(Tracked("InGameEventCustom"), testing::IsEmpty());
    const std::vector<Value> failures = Tracked("ZudOrivInitializationFailed");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0]["eventType"].AsText(), "Exception");
    // Searches the printed data, so the word may appear neither in a key nor in a value.
    EXPECT_THAT(Json::Print(failures[0]["eventData"]), Not(HasSubstr("scene")));
}

} // namespace
