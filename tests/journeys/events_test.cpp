/*
 * Plays in-game events through whole runs: locked, won, lost, out of time, restarted, restored
 * from the server's copy, and put on by rules or by the calendar. A star hunt installed by the
 * fixture stands for an event, and the tests reach its records through the one InGameEventSystem.
 * A journey launches with its rules or calendar, dismisses the pop-ups and plays levels. It then
 * compares the score, timer and run index in memory with the menu's button, the saved preferences
 * and the analytics.
 */
#include "driver/star_hunt/star_hunt.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/ui/image.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_button.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/startup/time_controller.h"
#include "support/analytics_journey.h"

using namespace InGameEvents;

namespace {

// Adds a star hunt to a journey whose analytics can be read. Tests that need other rules than the
// hunt's own call Launch directly in place of Begin.
class Events : public AnalyticsJourney {
protected:
    // The level decides whether the hunt is open. It asks for level 11, so a player at 9 finds it
    // locked and one at 11 can play it.
    void Begin(int level) {
        Launch({.level = level, .prepare = StarHunt::WriteRules});
        DismissPopUps();
    }

    // Stands for a player who looks at the hunt and leaves again. On a finished run this also puts
    // the run away: the button goes and the run index rises.
    void Look() {
        Tap("StarHuntButton");
        Tap("StarHuntPanel/Close");
    }

    static InGameEventSystem& System() { return *InGameEventSystem::Instance(); }
    static Ref<StarHunt> Hunt() { return StarHunt::Installed(); }
    static int Score() { return Hunt()->Data().eventScore; }
    // The ring does not run from 0 to 1. An empty stage shows 0.136 and progress is spread over
    // the next 0.728, so 2 of 5 stars give 0.136 + 0.2912 = 0.4272.
    float RingFill() { return WaitFor("StarHuntButton")->Find("Fill")->Get<Image>()->FillAmount(); }

    // A member, so the hunt is installed before a test body launches the game and stays through
    // each relaunch.
    StarHunt::Installation installation;
};

TEST_F(Events, AnAnnouncedEventIsLockedAndItsIntroductionLeadsToPlay) {
    Begin(9);
    EXPECT_EQ(TextOf("StarHuntButton/Timer"), "Level 11");
    EXPECT_TRUE(IsVisible("StarHuntButton/Lock"));
    Tap("StarHuntButton");
    EXPECT_EQ(TextOf("StarHuntIntroduction/Description"), "Reach level 11 to join!");
    Tap("StarHuntIntroduction/Play");
    WaitFor("LevelDetailsPanel/Play");
    EXPECT_FALSE(IsVisible("StarHuntIntroduction"));
    // Exactly one impression may be sent. Analytics knows the hunt as StreakPath, so the other
    // tests look for that name too.
    EXPECT_THAT(TrackedData("IntroductionPanelImpression"), testing::ElementsAre(R"({"eventName":"StreakPath"})"));
    // Both the hunt's button and Play were tapped, yet a single click is to be tracked.
    EXPECT_EQ(Tracked("Click").size(), 1);
}

TEST_F(Events, AWinRaisesTheBarAndARelaunchKeepsTheScoreAndCountsTheTimeAway) {
    Begin(11);
    Look();
    WinAndReturnToMenu();
    EXPECT_EQ(Score(), 2);
    EXPECT_NEAR(RingFill(), 0.136f + 0.728f * 2 / 5, 0.001f);

    // Clock and timer are read together just before the game closes. The time away is later
    // measured by the clock and not taken as ten minutes, because closing and starting take time
    // of their own.
    const DateTime closed = Clock::UtcNow();
    const int secondsLeft = Hunt()->TimerSeconds();
    Restart(TimeSpan::FromMinutes(10));
    DismissPopUps();
    EXPECT_EQ(Score(), 2);
    EXPECT_NEAR(Hunt()->TimerSeconds(), secondsLeft - (Clock::UtcNow() - closed).TotalSeconds(), 2);
    // Ten minutes and a little more taken off a day leave just under 23:50.
    EXPECT_THAT(TextOf("StarHuntButton/Timer"), testing::StartsWith("23:4"));

    const auto button = WaitFor("StarHuntButton")->Get<InGameEventButton>();
    // A maximum of zero leaves no share to work out, so the ring has to come out full and not as
    // the result of a division by zero.
    button->SetProgressionIndicator({.max = 0, .showClaim = true});
    EXPECT_EQ(RingFill(), 1);
    EXPECT_TRUE(IsVisible("StarHuntButton/Claim"));
}

// The hours spent away while minimised count once: the records stored after the return already hold them.
TEST_F(Events, AKillAfterTheReturnFromHoursAwayKeepsTheScoreAndTheTimeLeft) {
    Begin(11);
    Look();
    WinAndReturnToMenu();
    // Thirteen hours off a day leave about eleven. Taken off a second time after the kill, they
    // would go below zero and end the run, so an active event with the right timer shows that they
    // counted once.
    Minimise(TimeSpan::FromHours(13));
    DismissPopUps();
    // This win comes after the return, so the records the kill leaves behind are ones that already
    // hold the time away.
    WinAndReturnToMenu();
    ASSERT_EQ(Score(), 4);
    const DateTime killed = Clock::UtcNow();
    const int secondsLeft = Hunt()->TimerSeconds();
    // Checks the setup: with little time left, the event could end after the kill for reasons that
    // have nothing to do with counting twice.
    ASSERT_GT(secondsLeft, TimeSpan::FromHours(10).TotalSeconds());

    KillAndRestart(TimeSpan::FromMinutes(5));
    DismissPopUps();
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Active);
    EXPECT_EQ(Score(), 4);
    EXPECT_NEAR(Hunt()->TimerSeconds(), secondsLeft - (Clock::UtcNow() - killed).TotalSeconds(), 2);
}

TEST_F(Events, TwoLostLevelsEarnNothingAndBothShowTheWarning) {
    Begin(11);
    for (int loss = 0; loss < 2; ++loss) {
        EnterLevel();
        LoseLevel();
        // Each close turns one page. The first brings the warning, the second the collected page,
        // and the third ends the panel.
        Tap("ContinuePanel/Close");
        EXPECT_EQ(TextOf("StarHuntWarning/Warning"), "You will lose the stars of this stage!");
        // The second level has to make the page anew.
        const Ref<Node> warning = WaitFor("StarHuntWarning");
        Tap("ContinuePanel/Close");
        WaitFor("ContinuePanel/CollectedPage");
        Tap("ContinuePanel/Close");
        WaitUntilGone("ContinuePanel");
        // Destroyed after the panel has gone and no longer shows it. If it stayed, the second
        // round could pass by finding the page of the first.
        Destroy(warning);
        EnterScene("Menu");
        DismissPopUps();
        EXPECT_EQ(Score(), 0);
        EXPECT_NEAR(RingFill(), 0.136f, 0.001f);
    }
}

TEST_F(Events, TimeRunningOutInALevelEarnsNothingAndTheButtonGoesWithItsPanel) {
    Begin(11);
    // Read while the run is on. Its end is reported under this start date, and a later read could
    // name another run.
    const std::string run = Hunt()->StartDateString();
    EnterLevel();
    // The whole day passes inside the level, so the win comes for an event that is out of time and
    // must not be credited.
    Minimise(TimeSpan::FromDays(1));
    WinLevel();
    Tap("SuccessPanel/Continue");
    DismissPopUps();
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(TextOf("StarHuntButton/Timer"), "Finished");
    // The finished run stays on the menu until the player has looked at it. Only then does the
    // button go, and the index counts one run.
    Look();
    EXPECT_FALSE(IsVisible("StarHuntButton"));
    EXPECT_EQ(Hunt()->eventIndex, 1);

    // The event system reports the start, with no source; the event reports its end a moment later, with nothing won.
    const std::vector<Value> starts = TrackedFor("Start", "StreakPath");
    // Asserted, because the lines after it index the list.
    ASSERT_EQ(starts.size(), 1u);
    // The key has to be missing altogether, which is what a null result tells.
    EXPECT_EQ(starts[0].Find("startSource"), nullptr);
    WaitSeconds(2);
    const std::vector<Value> ends = TrackedFor("Complete", "StreakPath");
    ASSERT_EQ(ends.size(), 1u);
    // The shared start date ties the end of a run to its start.
    EXPECT_EQ(ends[0]["startDate"], starts[0]["startDate"]);
    // The line break belongs to the expected text, so the value has to stop at 0.0 and a number
    // such as 0.05 would not match.
    EXPECT_THAT(ServiceLog("game-analytics"),
                testing::HasSubstr("design InGameEventComplete:StreakPath:" + run + " 0.0\n"));
}

TEST_F(Events, TheServersCopyComesBackAtSignInAndReplacesTheRunningEvent) {
    Begin(11);
    Look();
    WinAndReturnToMenu();
    // Taken after the win, so it holds a score of 2. Further down it serves as the server's copy.
    const std::string uploaded = System().GetSerializedData();

    // The stored data is wiped and the game killed, so no orderly close can write the records
    // again. The next start asks for consent like a first one, and the score of 2 has to come from
    // the server.
    Preferences::DeleteAll();
    Step();
    KillAndRestart();
    Tap("GDPRPanel/Accept");
    DismissPopUps();
    EXPECT_EQ(Score(), 2);

    // Raises the score to 9, so the copy differs from the running event. The result is 2 again:
    // the copy replaces the score and is neither added to it nor outdone by the higher one.
    Hunt()->IncreaseEventScore(7);
    System().OverrideLocalDataByCloudData(uploaded, true);
    EXPECT_EQ(Score(), 2);
    EXPECT_EQ(Hunt()->eventIndex, 0);
    // After the copy is taken in, the timer and the finish date have to tell the same time left.
    EXPECT_NEAR(Hunt()->TimerSeconds(), (Hunt()->finishDateTime - Clock::UtcNow()).TotalSeconds(), 3);
}

TEST_F(Events, TheServersCopyCountsTheRunningTimerDownByTheTimeAwayAtMostAYear) {
    Begin(11);
    // Longer than a year in seconds, so the limit shows. An absence of 400 days would leave
    // 5,440,000, but capped at 365 days it takes off 31,536,000 and leaves 8,464,000. Two hours
    // leave 39,992,800. A last synchronisation in the future, or none, takes nothing off.
    constexpr int LEFT = 40'000'000;
    const DateTime now = TimeController::Instance()->CurrentTime();
    const struct {
        std::optional<DateTime> lastSync;
        int left;
    } cases[] = {
        {now.AddDays(-400), LEFT - 365 * 86400},
        {now.AddHours(-2), LEFT - 2 * 3600},
        {now.AddDays(1), LEFT},
        {std::nullopt, LEFT},
    };
    for (const auto& [lastSync, left] : cases) {
        // Each case starts from the system's present records and alters the hunt's alone, so the
        // other events go back as they were.
        InGameEventDatas copy = InGameEventDatas::Parse(System().GetSerializedData());
        copy.lastSyncTime = lastSync ? JsonDateTime(*lastSync) : JsonDateTime();
        for (InGameEventData& record : copy.eventDatas) {
            if (record.eventType == Hunt()->EventType()) {
                record.eventState = InGameEventState::Active;
                record.eventIndex = 1;
                record.remaningSeconds = LEFT;
                // 500 days reach beyond the roughly 463 days in LEFT, so the window ends later
                // than the timer in each case.
                record.jsonFinishDateTime = now.AddDays(500);
            }
        }
        // With true the copy takes effect at once, while the call with false further down only
        // stores it.
        System().OverrideLocalDataByCloudData(Json::Write(copy), true);
        EXPECT_NEAR(Hunt()->TimerSeconds(), left, 1) << (lastSync ? lastSync->ToIsoString() : "never synchronised");
    }

    // Kept for the next start only: the running event and the records in memory stay as they are.
    const int before = Hunt()->TimerSeconds();
    const std::string inMemory = System().GetSerializedData();
    InGameEventDatas copy = InGameEventDatas::Parse(inMemory);
    // An empty list makes the difference plain: stored data without events cannot be mistaken for
    // the records still in memory.
    copy.eventDatas.clear();
    System().OverrideLocalDataByCloudData(Json::Write(copy), false);
    EXPECT_EQ(Hunt()->TimerSeconds(), before);
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Active);
    EXPECT_EQ(System().GetSerializedData(), inMemory);
    EXPECT_TRUE(InGameEventDatas::Parse(QZPlayerPrefs::GetString("InGameEventDatas")).eventDatas.empty());
}

TEST_F(Events, AConfirmedServerClockLeavesAnEventWhoseWindowHasEndedOneSecond) {
    Begin(11);
    ASSERT_EQ(Hunt()->eventState, InGameEventState::Active);
    // The window closed 30 seconds ago, so a plain difference would give -30. The
    // resynchronisation leaves one second instead, and the event ends with the next tick and not
    // inside the call.
    Hunt()->finishDateTime = TimeController::Instance()->CurrentTime().AddSeconds(-30);
    System().ResyncRemainingTimes(SyncMode::Success);
    EXPECT_EQ(Hunt()->remaningSeconds, 1);
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Active);
    WaitUntilTrue("the next tick", [] { return Hunt()->eventState != InGameEventState::Active; }, 2);
}

TEST_F(Events, TheRulesTakeTurnsInAGroupByFewestRunsThenByTheirOrder) {
    Begin(30);
    using enum InGameEventType;
    // The entries follow the order of the group below. Durations count in days, so 1.5 gives the
    // 36 hours checked further down.
    System().OverrideInGameEventRemoteData(R"({"maxLevel": 100, "groupedEventDetailsList": [{"eventDetailsList": [
        {"eventType": 7, "requiredLevelIndex": 1, "duration": 1.5},
        {"eventType": 12, "requiredLevelIndex": 1, "duration": 2},
        {"eventType": 18, "requiredLevelIndex": 1, "duration": 2}]}]})");
    // Taken after the override, so it refers to the rules just given.
    const InGameEventRemoteData& rules = *System().inGameEventRemoteData;
    const DateTime now = TimeController::Instance()->CurrentTime();
    const InGameEventType group[] = {TrophyRace, ZorphDuel, QuickRace};
    for (const InGameEventType type : group) {
        const Ref<InGameEvent> event = System().GetInGameEvent(type);
        ASSERT_TRUE(event) << EnumName(type);
        // The three start out equal: not running, without a run, and with a window that ended a
        // day ago. That leaves their place in the list to decide.
        event->eventState = InGameEventState::Passive;
        event->eventIndex = 0;
        event->finishDateTime = now.AddDays(-1);
    }
    const auto event = [](InGameEventType type) { return System().GetInGameEvent(type); };
    // Asks for each member separately, so two that could start at once would both show up in the
    // result.
    const auto ready = [&] {
        std::vector<InGameEventType> found;
        for (const InGameEventType type : group) {
            if (rules.IsInGameEventReadyToActivation(type, false).isReady) {
                found.push_back(type);
            }
        }
        return found;
    };
    EXPECT_EQ(ready(), std::vector{TrophyRace}) << "the first listed, among equals";
    const InGameEventActivationInfo answer = rules.IsInGameEventReadyToActivation(TrophyRace, false);
    EXPECT_EQ(answer.finishDate - answer.startDate, TimeSpan::FromHours(36));

    // The runs are now 1, 0 and 0. The two without a run tie, and the one listed earlier comes
    // first.
    event(TrophyRace)->eventIndex = 1;
    EXPECT_EQ(ready(), std::vector{ZorphDuel}) << "the fewest runs";

    event(ZorphDuel)->eventState = InGameEventState::Active;
    event(ZorphDuel)->activationSource = InGameEventActivationSource::InGameEventRemoteData;
    EXPECT_TRUE(ready().empty()) << "one at a time";
    // The question concerns the group, so the answer is yes for the waiting members as well as for
    // the running one.
    for (const InGameEventType type : group) {
        EXPECT_TRUE(rules.IsAnyEventActiveInCurrentGroup(type)) << EnumName(type);
    }

    // Members with more runs block the one with the fewest until the very end of their last windows.
    const DateTime end = TimeController::Instance()->CurrentTime();
    for (const auto& [type, runs] : {std::pair{TrophyRace, 2}, {ZorphDuel, 2}, {QuickRace, 1}}) {
        event(type)->eventState = InGameEventState::Passive;
        event(type)->eventIndex = runs;
        event(type)->finishDateTime = end.AddDays(-1);
    }
    // With 1 run against 2 and 2 the quick race would be next. A trophy race window ending exactly
    // at this time still holds it back, and one ending a second earlier sets it free.
    event(TrophyRace)->finishDateTime = end;
    EXPECT_TRUE(ready().empty());
    event(TrophyRace)->finishDateTime = end.AddSeconds(-1);
    EXPECT_EQ(ready(), std::vector{QuickRace});

    // A listed event that has run by the calendar ends the rules for the player, whoever started the others.
    for (const auto [source, isAvailable] : {std::pair{InGameEventActivationSource::InGameEventRemoteData, true},
                                             {InGameEventActivationSource::InGameEventCalendar, false}}) {
        // Works on the records directly. The duel alone has a run, and both rounds differ in
        // nothing but the source, so the source makes the difference.
        for (InGameEventData& record : System().inGameEventDatas.eventDatas) {
            if (std::ranges::find(group, record.eventType) != std::end(group)) {
                record.eventState = InGameEventState::Passive;
                record.eventIndex = record.eventType == ZorphDuel ? 1 : 0;
                record.activationSource = source;
            }
        }
        EXPECT_EQ(rules.IsAvailable(), isAvailable) << EnumName(source);
    }
}

TEST_F(Events, ALevelsPointsAddUpOrAreReplacedAndAreLostByAnEventThatEndedMeanwhile) {
    Begin(11);
    const Ref<InGameEvent> hunt = Hunt();
    ASSERT_EQ(hunt->eventState, InGameEventState::Active);
    // Kept for the last check, which then holds whatever score the event began with.
    const int score = Score();
    // With true the points add up, 3 and 2 making 5. With false the next 2 takes the place of that
    // sum, which leaves 2.
    System().CacheInGameEventItem(hunt, 3, true, 1);
    System().CacheInGameEventItem(hunt, 2, true, 1);
    EXPECT_EQ(System().GetCachedInGameEventItemCount(hunt), 5);
    System().CacheInGameEventItem(hunt, 2, false, 1);
    EXPECT_EQ(System().GetLastCollectedItemCount(hunt->EventType()), 2);

    hunt->CompleteEvent();
    // The 9 is refused because the event has ended. The 2 cached before stays until the collection
    // clears it, without crediting it.
    System().CacheInGameEventItem(hunt, 9, true, 1);
    EXPECT_EQ(System().GetCachedInGameEventItemCount(hunt), 2) << "nothing more for an event that has ended";
    System().CollectCachedInGameEventItems();
    EXPECT_EQ(Score(), score) << "not credited once the event has ended";
    EXPECT_EQ(System().GetCachedInGameEventItemCount(hunt), 0);
}

TEST_F(Events, UnreadableRecordsAreReplacedAndTheShippedRulesSkipMissingEvents) {
    // The broken text is in place before the game starts, so it is what the first read meets.
    // Nothing writes the hunt's own rules here, which leaves the shipped ones in force.
    Launch({.level = 27, .prepare = [] { QZPlayerPrefs::SetString("InGameEventDatas", "{broken"); }});
    DismissPopUps();
    EXPECT_EQ(Hunt()->requiredLevelIndex, 26);
    EXPECT_EQ(Hunt()->activationSource, InGameEventActivationSource::InGameEventRemoteData);
    // Going to the background, even for no time at all, gets the records written, so readable ones
    // take the place of the broken text.
    Minimise({});
    EXPECT_FALSE(InGameEventDatas::Parse(QZPlayerPrefs::GetString("InGameEventDatas")).eventDatas.empty());
}

TEST_F(Events, WithoutRulesTheCalendarStartsAnEventAndEndsOneThatItNoLongerLists) {
    Launch({.level = 11,
            .prepare = [] { Files::Write(Paths::Data() / "remote_config.json", R"({"InGameEventRemoteData": ""})"); }});
    DismissPopUps();
    ASSERT_TRUE(System().IsCalendarDataReceived());
    // Goes through the whole enum, so an event type added without a calendar entry fails here by
    // its name.
    for (const InGameEventType type : EnumValues<InGameEventType>()) {
        EXPECT_TRUE(System().inGameEventCalendar->Find(type)) << EnumName(type);
    }
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Passive);

    // The pair gives the weekday and the length in days. Starting on Tuesday and running for two
    // days, the event ends on Thursday, the day of the finish date expected below.
    const InGameEventCloudData fromTuesday{.eventType = StarHunt::TYPE,
                                           .periodType = PeriodType::Weekly,
                                           .dateInfos = {{3, 2}},
                                           .versionDatas = {"0", "99"}};
    System().TryToInitialize(Json::Write(InGameEventCalendar{{fromTuesday}}));
    // The new calendar may be acted on a little later than the call, so the state is read after a
    // short wait.
    WaitSeconds(0.1f);
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Active);
    EXPECT_EQ(Hunt()->finishDateTime, DateTime::Utc(2026, 3, 12, 8));

    // A calendar that lists nothing ends the running event before its finish date is reached.
    System().TryToInitialize("{}");
    WaitSeconds(0.1f);
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Passive);
}

// The test assets add the event and its entry; the calendar of the server puts it on.
TEST_F(Events, AnEventOfItsOwnFolderRunsByTheCalendarAndMeetsTheMenuAndTheContinuePanel) {
    Launch({.level = 11,
            .prepare = [] { Files::Write(Paths::Data() / "remote_config.json", R"({"InGameEventRemoteData": ""})"); }});
    DismissPopUps();
    // Known to the game but not yet on, so the start that follows can be put down to the calendar.
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Passive);
    PutEventOn(StarHunt::TYPE);
    DismissPopUps();
    ASSERT_EQ(Hunt()->eventState, InGameEventState::Active);
    EXPECT_EQ(Hunt()->activationSource, InGameEventActivationSource::InGameEventCalendar);
    Look();

    // The loss comes first. It shows the event's own warning and earns nothing, so the count of
    // stars below begins at zero.
    EnterLevel();
    LoseLevel();
    Tap("ContinuePanel/Close");
    EXPECT_EQ(TextOf("StarHuntWarning/Warning"), "You will lose the stars of this stage!");
    Tap("ContinuePanel/Close");
    WaitFor("ContinuePanel/CollectedPage");
    Tap("ContinuePanel/Close");
    WaitUntilGone("ContinuePanel");
    EnterScene("Menu");
    DismissPopUps();

    // Two stars a win: the third reaches the first stage, whose panel opens by itself, once.
    WinAndReturnToMenu();
    // Two wins make 4 stars, one short of the 5 in the first stage, and the next win makes 6.
    WinAndReturnToMenu();
    // This win is played step by step and not through the helper, because the stage's panel has to
    // be met and closed on the way.
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    // The stage the win reached shows; the lucky draw, whose window is open on this day too, waits for another visit.
    Tap("StarHuntPanel/Close");
    DismissPopUps();
    WinAndReturnToMenu();
    // Four wins of two stars each. The score rose from 6 to 8 on this last visit, yet the panel
    // for the stage already shown stays closed.
    EXPECT_EQ(Score(), 8);
    EXPECT_FALSE(IsVisible("StarHuntPanel"));
}

} // namespace
