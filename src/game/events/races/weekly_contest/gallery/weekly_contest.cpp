/*
 * Plays through a weekly contest from the standings to the next contest, saving a picture at each
 * stage. The steps build on each other: points added by hand change the standings, a jump in time
 * ends the contest, and the claim that follows starts a new one. The waits let panels and
 * movements settle before a picture is taken.
 */
#include "game/events/races/weekly_contest/weekly_contest.h"
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};
/// A Tuesday, whose race has no bar in the level's details.
const DateTime TUESDAY = DateTime::Utc(2026, 3, 10, 12);

Ref<WeeklyContest> Contest() {
    return InGameEventSystem::Instance()->GetInGameEvent<WeeklyContest>();
}

void TourWeeklyContest(Gallery& gallery) {
    gallery.Launch(
        {.level = 60, .utcNow = TUESDAY, .prepare = [] { RunEventAlone(InGameEventType::WeeklyContest, 54); }});
    gallery.DismissPopUps();
    // Last, the player's row waits at the list's lower edge until the list is scrolled to it.
    gallery.Tap("LeaderboardTab");
    gallery.WaitFor("WeeklyContestPanel/TopRanks/Podium/First");
    gallery.WaitSeconds(1);
    gallery.Save("pinned");
    gallery.Drag({576, 600}, {576, 1100}, 0.5f);
    gallery.WaitSeconds(1);
    gallery.Save("scrolled");
    gallery.Tap("HomeTab");
    // AddTestScore adds `testValue` directly, without the check on the time left that
    // IncreaseEventScore makes, so the value has to be set before each call.
    Contest()->testValue = 3;
    Contest()->AddTestScore();
    gallery.Tap("LeaderboardTab");
    gallery.WaitSeconds(1);
    gallery.Save("standings");
    gallery.Tap("WeeklyContestPanel/TopRanks/Info");
    gallery.Save("info", 2);
    gallery.Tap("WeeklyContestInfo/Footer/Okay");
    gallery.Tap("HomeTab");
    // A long name, which the bar cuts short.
    Contest()->GetRacers().second[1]->nickname = "Bartholomew1";
    gallery.Tap("PlayButton");
    gallery.WaitSeconds(1);
    gallery.Save("bar");
    gallery.Tap("LevelDetailsPanel/Close");
    Contest()->testValue = 500;
    Contest()->AddTestScore();
    // The time away carries the contest past its end, so the panel comes back with the button that
    // claims the reward.
    gallery.Minimise(TimeSpan::FromDays(2));
    gallery.DismissPopUps();
    gallery.Tap("LeaderboardTab");
    gallery.WaitFor("WeeklyContestPanel/BottomBar/Action");
    gallery.WaitSeconds(1);
    gallery.Save("claim");
    gallery.Tap("WeeklyContestPanel/BottomBar/Action");
    gallery.WaitSeconds(0.6f);
    gallery.Save("opening");
    gallery.WaitFor("TapToClaim");
    gallery.WaitSeconds(2);
    gallery.TapAt(CENTRE);
    gallery.TapAt(CENTRE);
    gallery.WaitSeconds(0.4f);
    gallery.Save("sliding");
    gallery.WaitSeconds(3);
    gallery.Save("new-week");
}

const GalleryTour weekly("events-weekly-contest", TourWeeklyContest);

} // namespace
