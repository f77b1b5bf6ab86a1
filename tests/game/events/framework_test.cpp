/*
 * Checks the common ground of the in-game events: when calendar windows open, how an event starts,
 * counts down, changes state and is saved, and how stages and the menu ring show progress. The
 * window tests ask DateInfo, or an event on top of it, about chosen moments around the 08:00 UTC
 * change of day. The event tests set the fields of a bare PlainEvent directly, call one step and
 * compare its fields and the callbacks heard. The virtual clock is shared between tests, so a test
 * that depends on it sets it first.
 */
#include "engine/core/clock.h"
#include "engine/ui/image.h"
#include "game/event_face/date_info.h"
#include "game/event_face/in_game_event.h"
#include "game/events/framework/stages/multi_stage_event.h"
#include "game/events/framework/ui/progression_bar.h"
#include "game/events/framework/ui/progression_checker.h"
#include "support/inline_prefab.h"

#include <gmock/gmock.h>

namespace {

/// An event with nothing of its own.
struct PlainEvent : InGameEvents::InGameEvent {
    bool IsReadyToShow() override { return false; }
};

TEST(EventWindows, OpenAndCloseOnTheRightDaysAllYear) {
    Clock::UseVirtual(DateTime::Utc(2026, 1, 1));
    // Steps of twelve hours sample each day at 07:30 and 19:30, the first just before the event
    // day changes at 08:00.
    for (DateTime now = DateTime::Utc(2026, 1, 1, 7, 30); now.Year() == 2026; now = now.AddHours(12)) {
        // Event days begin at 08:00 UTC, so eight hours are taken off to get the day that counts:
        // 07:30 on 1 January becomes 23:30 on 31 December.
        const DateTime day = now.AddHours(-8);
        const auto isOpen = [now](PeriodType type, DateInfo info) { return info.OpenWindow(type, now).has_value(); };
        const DayOfWeek weekday = day.DayOfWeek();
        // Weekly start days count from Sunday as 1, so {1, 2} covers Sunday and Monday.
        EXPECT_EQ(isOpen(PeriodType::Weekly, {1, 2}), weekday == DayOfWeek::Sunday || weekday == DayOfWeek::Monday);
        // Start day 0 is the day before Sunday.
        EXPECT_EQ(isOpen(PeriodType::Weekly, {0, 1}), weekday == DayOfWeek::Saturday);
        // Four days from the 15th cover the 15th to the 18th; the 19th is already outside.
        EXPECT_EQ(isOpen(PeriodType::Monthly, {15, 4}), day.Day() >= 15 && day.Day() < 19);
        EXPECT_EQ(isOpen(PeriodType::Yearly, {100, 7}), day.DayOfYear() >= 100 && day.DayOfYear() < 107);
        const DateInfo wholeMonth{1, DateInfo::FULL_MONTH};
        // The finish follows the event day's month, not the calendar's: at 07:30 on 1 January the
        // December window is still open and ends at 08:00 that same morning.
        EXPECT_EQ(wholeMonth.OpenWindow(PeriodType::Monthly, now).value().finish,
                  DateTime::Utc(day.Year(), day.Month(), 1, 8).AddMonths(1));
    }
}

TEST(EventWindows, AWholeMonthFromTheFifteenthRunsToTheNextFifteenthWithoutGapOrOverlap) {
    Clock::UseVirtual(DateTime::Utc(2026, 1, 1));
    const DateInfo wholeMonth{15, DateInfo::FULL_MONTH};
    for (DateTime now = DateTime::Utc(2026, 1, 20, 12); now.Year() == 2026; now = now.AddHours(12)) {
        const std::optional<DateWindow> window = wholeMonth.OpenWindow(PeriodType::Monthly, now);
        // A window at every sample means no gap. On 10 February, for example, the window that
        // began on 15 January must still be open.
        ASSERT_TRUE(window) << now.ToIsoString();
        // A length of exactly one month makes each finish the start of the next window, so there
        // is no overlap.
        EXPECT_EQ(window->finish, window->start.AddMonths(1)) << now.ToIsoString();
    }
}

TEST(EventWindows, NeedAStartDayThatExists) {
    const DateTime now = DateTime::Utc(2026, 3, 3, 12);
    Clock::UseVirtual(now);
    // At noon on 3 March the window from 28 February still has days to run, while February has no
    // day 31 to start on. The lengths of 99 and 999 are long enough that only the start day can be
    // the cause of a closed window. {2, -1} has a valid start day but a negative length.
    const std::tuple<PeriodType, DateInfo, bool> cases[] = {
        {PeriodType::Monthly, {28, 10}, true}, {PeriodType::Monthly, {31, 45}, false},
        {PeriodType::Monthly, {0, 99}, false}, {PeriodType::Monthly, {32, 99}, false},
        {PeriodType::Weekly, {8, 99}, false},  {PeriodType::Weekly, {-1, 99}, false},
        {PeriodType::Weekly, {2, -1}, false},  {PeriodType::Yearly, {367, 999}, false},
    };
    for (const auto& [type, info, isOpen] : cases) {
        EXPECT_EQ(info.OpenWindow(type, now).has_value(), isOpen) << EnumName(type) << " " << info.startDay;
    }
}

TEST(EventWindows, RotateOnMondayMornings) {
    // Each period has its own start day, so the day read back tells which period was picked.
    const std::vector<DateInfoPeriod> rotation{{{{1, 1}}}, {{{2, 1}}}, {{{3, 1}}}};
    // 2 January 2023 is a Monday: one minute before 08:00 the old period still holds, and at 08:00
    // the next one takes over.
    EXPECT_EQ(DateInfosOfWeek(rotation, {}, DateTime::Utc(2023, 1, 2, 7, 59)).at(0).startDay, 1);
    EXPECT_EQ(DateInfosOfWeek(rotation, {}, DateTime::Utc(2023, 1, 2, 8)).at(0).startDay, 2);
}

TEST(EventWindows, StartAnEventOnlyWithMoreThanTenMinutesLeftAndOnceTheLastRunsWindowIsOver) {
    // Monday 08:00 to Thursday 08:00.
    const DateInfo fromMonday{2, 3};
    const DateTime finish = DateTime::Utc(2026, 3, 5, 8);
    Clock::UseVirtual(finish.AddDays(-1));
    // Ten minutes and one second before the finish is enough to start, exactly ten minutes is not.
    // The last two cases stand a day before the finish: a last run that ends one second from now
    // blocks the start, one that ends right now does not.
    const std::tuple<DateTime, DateTime, bool> cases[] = {
        {finish.AddMinutes(-10).AddSeconds(-1), {}, true},
        {finish.AddMinutes(-10), {}, false},
        {finish.AddDays(-1), finish.AddDays(-1).AddSeconds(1), false},
        {finish.AddDays(-1), finish.AddDays(-1), true},
    };
    for (const auto& [now, lastFinish, canStart] : cases) {
        PlainEvent event;
        // The finish of the previous run is kept in the same field that a new run will use.
        event.finishDateTime = lastFinish;
        const std::optional<DateWindow> window = event.IsTimeReadyToActivateEvent(PeriodType::Weekly, now, fromMonday);
        EXPECT_EQ(window.has_value(), canStart) << now.ToIsoString() << " after a run to " << lastFinish.ToIsoString();
        if (window) {
            // The window comes back whole, from Monday 08:00, even when the event starts days into
            // it.
            EXPECT_EQ(window->start, DateTime::Utc(2026, 3, 2, 8));
            EXPECT_EQ(window->finish, finish);
        }
    }
}

TEST(EventWindows, FarWestOfUtcADayStartsAtLocalMidnightAndElsewhereAtEightUtc) {
    // A window of Monday 9 March 2026, from 08:00 UTC.
    const DateInfo monday{2, 1};
    // Honolulu is ten hours behind UTC, so its Monday begins at 10:00 UTC: at 09:00 it is still
    // Sunday 23:00 there, at 10:30 it is 00:30 on Monday. In Tokyo Monday began long before, yet
    // the window waits for 08:00 UTC.
    const std::tuple<std::string, DateTime, bool> cases[] = {
        {"Pacific/Honolulu", DateTime::Utc(2026, 3, 9, 9), false},
        {"Pacific/Honolulu", DateTime::Utc(2026, 3, 9, 10, 30), true},
        {"UTC", DateTime::Utc(2026, 3, 9, 7, 59), false},
        {"UTC", DateTime::Utc(2026, 3, 9, 8), true},
        {"Asia/Tokyo", DateTime::Utc(2026, 3, 9, 8), true},
        {"Asia/Tokyo", DateTime::Utc(2026, 3, 9, 7, 59), false},
    };
    for (const auto& [zone, now, isOpen] : cases) {
        Clock::UseVirtual(now, zone);
        const std::optional<DateWindow> window =
            PlainEvent().IsTimeReadyToActivateEvent(PeriodType::Weekly, now, monday);
        EXPECT_EQ(window.has_value(), isOpen) << zone << " " << now.ToIsoString();
        if (window) {
            // Where the opening waits for local midnight, the window still reports 08:00 UTC as
            // its start.
            EXPECT_EQ(window->start, DateTime::Utc(2026, 3, 9, 8)) << zone;
        }
    }
    // The clock outlives this test, so it is set again without a zone instead of being left in
    // Asia/Tokyo.
    Clock::UseVirtual(DateTime::Utc(2026, 1, 1));
}

TEST(EventTimers, CountDownByWholeSecondsAfterTheStepAndCompleteAtZero) {
    using enum InGameEvents::InGameEventState;
    // State, seconds left, step, then the expected seconds and state. The rest is cut to whole
    // seconds after the subtraction: 10 - 0.5 = 9.5 gives 9, and 1000 - 125.7 = 874.3 gives 874. A
    // step past the end, 3 - 5, stops at 0 and completes the event.
    const std::tuple<InGameEvents::InGameEventState, int, float, int, InGameEvents::InGameEventState> cases[] = {
        {Active, 10, 1, 9, Active},      {Active, 10, 0.5f, 9, Active}, {Active, 1000, 125.7f, 874, Active},
        {Active, 1, 0.5f, 0, Completed}, {Active, 3, 5, 0, Completed},  {Completed, 3, 1, 3, Completed},
        {Passive, 3, 1, 3, Passive},
    };
    for (const auto& [state, remaining, step, left, stateAfter] : cases) {
        PlainEvent event;
        event.eventState = state;
        event.remaningSeconds = remaining;
        std::vector<int> heard;
        event.OnTimerSecondsChanged.Subscribe(&event, [&heard](int seconds) { heard.push_back(seconds); });
        event.SetRemainingTime(step);
        EXPECT_EQ(event.remaningSeconds, left) << remaining << " - " << step;
        EXPECT_EQ(event.eventState, stateAfter) << remaining << " - " << step;
        // An active event reports the new value exactly once, including the 0 on which it
        // completes. In the other states the step changes nothing and nobody is told.
        EXPECT_EQ(heard, state == Active ? std::vector{left} : std::vector<int>()) << remaining << " - " << step;
    }
}

TEST(EventStates, AChangeToTheSameStateIsNoChangeAndOnlyAnActiveStateKeepsTheUnseenActivation) {
    using enum InGameEvents::InGameEventState;
    // Moving from Active to Completed or Passive clears the unseen flag, moving to Active keeps
    // it. A call with the current state returns false and leaves the flag alone, even in Completed
    // and Passive.
    const std::tuple<InGameEvents::InGameEventState, InGameEvents::InGameEventState, bool, bool> cases[] = {
        // From, to, whether it changes, whether the activation stays unseen.
        {Active, Active, false, true},    {Completed, Completed, false, true}, {Passive, Passive, false, true},
        {Active, Completed, true, false}, {Active, Passive, true, false},      {Completed, Active, true, true},
    };
    for (const auto& [from, to, changes, staysUnseen] : cases) {
        PlainEvent event;
        event.eventState = from;
        // Set beforehand in every case, so that a cleared flag shows.
        event.isReadyToActivation = true;
        std::vector<InGameEvents::InGameEventState> heard;
        event.InGameEventStateChanged.Subscribe(&event, [&heard](auto state) { heard.push_back(state); });
        EXPECT_EQ(event.ChangeEventState(to), changes) << EnumName(from) << " to " << EnumName(to);
        EXPECT_EQ(heard.size(), changes ? 1u : 0u) << EnumName(from) << " to " << EnumName(to);
        EXPECT_EQ(event.isReadyToActivation, staysUnseen) << EnumName(from) << " to " << EnumName(to);
    }
}

TEST(EventStates, AnActivationCountsItsWholeSecondsAndARunOfItsOwnEndsWithNothingLeft) {
    const DateTime now = DateTime::Utc(2026, 3, 5, 12);
    Clock::UseVirtual(now);
    PlainEvent event;
    event.ActivateEvent(now,
                        {.isReady = true,
                         .activationSource = InGameEvents::InGameEventActivationSource::InGameEventCalendar,
                         .startDate = now.AddHours(-1),
                         .finishDate = now.AddMinutes(90).AddMilliseconds(-500)},
                        false);
    EXPECT_EQ(event.eventState, InGameEvents::InGameEventState::Active);
    // The finish is 90 minutes less half a second away: 5399.5 seconds become 5399. The count runs
    // from now, not from the start date an hour earlier.
    EXPECT_EQ(event.remaningSeconds, 5399) << "cut, not rounded";
    EXPECT_TRUE(event.isReadyToActivation);
    EXPECT_EQ(event.activationSource, InGameEvents::InGameEventActivationSource::InGameEventCalendar);
    // Day, month and year without separators.
    EXPECT_EQ(event.StartDateString(), "05032026");
    EXPECT_TRUE(event.IsSameEvent(now.AddMinutes(89)));

    // Shown first, so that the check after DisableEvent can see it being hidden.
    event.SetClaimImageVisible(true);
    // Completing clears the remaining seconds and the unseen flag; disabling afterwards moves the
    // event on to Passive.
    event.CompleteEvent();
    EXPECT_EQ(std::pair(event.eventState, event.remaningSeconds),
              std::pair(InGameEvents::InGameEventState::Completed, 0));
    EXPECT_FALSE(event.isReadyToActivation);
    event.DisableEvent(false);
    EXPECT_EQ(event.eventState, InGameEvents::InGameEventState::Passive);
    EXPECT_FALSE(event.claimImageOnEventButtonVisible);
    // The base class leaves the run index at 0 through activation, completion and disabling.
    EXPECT_EQ(event.eventIndex, 0) << "the event's own disabling counts its runs";
}

TEST(EventRecords, AFirstRunsUnseenActivationIsRefusedAndAResetKeepsTheTimerButNotTheRun) {
    // Run index, unseen flag, usable. Only index 0 together with an unseen activation is refused;
    // from index 1 on the flag makes no difference.
    const std::tuple<int, bool, bool> cases[] = {{0, true, false}, {0, false, true}, {1, true, true}, {3, false, true}};
    for (const auto& [eventIndex, isUnseen, isUsable] : cases) {
        EXPECT_EQ(PlainEvent().IsInGameEventDataUsable({.eventIndex = eventIndex, .isReadyToActivation = isUnseen}),
                  isUsable)
            << eventIndex << " " << isUnseen;
    }

    const DateTime now = DateTime::Utc(2026, 3, 5, 12);
    Clock::UseVirtual(now);
    PlainEvent event;
    // The numbers 2, 300 and 4 differ, so a field lost or swapped on the way through Initialize
    // and GetEventData shows up.
    const InGameEvents::InGameEventData record{.eventState = InGameEvents::InGameEventState::Active,
                                               .activationSource =
                                                   InGameEvents::InGameEventActivationSource::InGameEventRemoteData,
                                               .eventIndex = 2,
                                               .remaningSeconds = 300,
                                               .interactionCount = 4,
                                               .isReadyToActivation = true,
                                               .jsonStartDateTime = now.AddDays(-1),
                                               .jsonFinishDateTime = now.AddDays(1)};
    event.Initialize(record);
    const InGameEvents::InGameEventData saved = event.GetEventData();
    EXPECT_EQ(std::tie(saved.eventState, saved.activationSource, saved.eventIndex, saved.remaningSeconds,
                       saved.interactionCount, saved.isReadyToActivation),
              std::tie(record.eventState, record.activationSource, record.eventIndex, record.remaningSeconds,
                       record.interactionCount, record.isReadyToActivation));
    EXPECT_EQ(DateTime(saved.jsonFinishDateTime), now.AddDays(1));

    int changes = 0;
    // Subscribed after Initialize, so only what ResetProperties announces can be counted.
    event.InGameEventStateChanged.Subscribe(&event, [&changes](auto) { ++changes; });
    event.ResetProperties();
    EXPECT_EQ(std::tie(event.eventState, event.eventIndex, event.interactionCount),
              std::tuple(InGameEvents::InGameEventState::Passive, 0, 0));
    EXPECT_EQ(changes, 0) << "set without a word";
    // The timer and the unseen flag outlive the reset, while state, run index and interaction
    // count go back to their first values.
    EXPECT_EQ(event.remaningSeconds, 300);
    EXPECT_TRUE(event.isReadyToActivation);
    // A finish one year back cannot hold up the next start, which has to wait until the last run's
    // finish has passed.
    EXPECT_EQ(event.finishDateTime, now.AddYears(-1));
}

TEST(MultiStageEvents, FillTheStoredStageAndSaveIt) {
    struct Collector : InGameEvents::MultiStageEvent {
        bool IsReadyToShow() override { return false; }
    } event;
    const auto info = std::make_shared<InGameEvents::MultiStageEventInfo>();
    // Goals of the single stages, while the event score is a running total over them: stage index
    // 1 begins at a total of 5 and needs 10 more.
    info->eventStageInfos = {{5}, {10}, {15}};
    event.eventInfo = info;
    event.eventState = InGameEvents::InGameEventState::Active;
    event.currentStage = 1;
    event.IncreaseEventScore(12);
    // 12 in total less the 5 of the first stage leaves 7 of 10.
    EXPECT_FLOAT_EQ(event.GetCurrentStageCompleteRatio(false), 0.7f);
    event.IncreaseEventScore(8);
    // 20 - 5 = 15 is capped at the stage's goal of 10.
    EXPECT_EQ(event.GetEventScoreForCurrentStage(false), 10);
    // With true the call still gives the score from before the last increase, 12 - 5 = 7.
    EXPECT_EQ(event.GetEventScoreForCurrentStage(true), 7);
    // The saved score is the uncapped total, and the stage index stays at 1 although its goal has
    // been passed.
    EXPECT_EQ(event.GetEventData().eventSpecificData, R"({"ID":"","currentStage":1,"eventScore":20})");
}

// Short of its goal the ring fills the visible arc only, and the claim look waits for a closed ring.
TEST(ProgressRings, FillTheirArcAndShowTheClaimOnlyWhenClosed) {
    using namespace InGameEvents::MenuButton;
    // The components name their nodes, so the names under children must match those in the
    // components list.
    const Ref<Node> ring = BuildNodes(R"(
components: [{RadialBar: {filledImage: Fill, progressHeadTransform: Head}},
             {ProgressionChecker: {claimObject: Claim, defaultObject: Default}}]
children: [{name: Fill, components: [{Image: {type: Filled, fillMethod: Radial}}]}, {name: Head}, {name: Claim},
           {name: Default}]
)");
    // The head stands at 180 - 360 x fill degrees: a fill of 0.136 gives 180 - 48.96 = 131.04. No
    // progress still fills 0.136 of the ring, and a goal of 0 counts as closed.
    const struct {
        int current;
        int max;
        float fill;
        float headDegrees;
    } cases[] = {{5, 10, 0.5f, 0}, {0, 10, 0.136f, 131.04f}, {10, 10, 1, -180}, {3, 0, 1, -180}};
    for (const auto& test : cases) {
        // The claim is allowed in every case, so only the fill decides whether it is shown.
        ring->Get<RadialBar>()->SetFillAmount(ring->Get<ProgressionChecker>(),
                                              {.current = test.current, .max = test.max, .showClaim = true});
        EXPECT_NEAR(ring->Find("Fill")->Get<Image>()->FillAmount(), test.fill, 1e-5) << test.current;
        EXPECT_NEAR(ring->Find("Head")->LocalRotation(), test.headDegrees, 1e-3) << test.current;
        EXPECT_EQ(ring->Find("Claim")->IsActiveSelf(), test.fill == 1) << test.current;
        // Exactly one of the two looks is active at a time.
        EXPECT_NE(ring->Find("Default")->IsActiveSelf(), test.fill == 1) << test.current;
    }
}

} // namespace
