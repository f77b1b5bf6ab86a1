#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/weekly_contest/weekly_contest.h"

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

void TourLeaderboards(Gallery& gallery) {
    gallery.Launch({.level = 40, .utcNow = TUESDAY});
    gallery.DismissPopUps();
    gallery.Tap("LeaderboardTab");
    gallery.WaitSeconds(1);
    gallery.Save("locked");
    gallery.Launch({.level = 60, .utcNow = TUESDAY});
    gallery.DismissPopUps();
    gallery.Tap("LeaderboardTab");
    gallery.WaitSeconds(1);
    gallery.Tap("Tabs/Buttons/Players");
    gallery.WaitFor("Rankings/List");
    gallery.WaitSeconds(1);
    gallery.Save("players");
    gallery.Tap("Rankings/List/Pinned/PlayerRow");
    gallery.WaitSeconds(2);
    gallery.Save("players-own-row");
    gallery.Tap("Sections/Local");
    gallery.WaitSeconds(1);
    gallery.Save("players-country");
    gallery.Tap("Tabs/Buttons/Teams");
    gallery.WaitSeconds(1);
    gallery.Save("teams");
    gallery.TapNode(gallery.FindVisible("Rankings/List/Rows")->Child(1));
    gallery.WaitSeconds(0.5f);
    gallery.Save("team-options");
    gallery.Tap("Rankings/Options/View");
    gallery.WaitFor("TeamDetailsPanel");
    gallery.WaitSeconds(1);
    gallery.Save("team-details");
    gallery.Tap("TeamDetailsPanel/Safe/Close");
    gallery.WaitSeconds(1);
    gallery.SetFailing("server", true);
    gallery.Tap("Tabs/Buttons/Players");
    gallery.WaitSeconds(2);
    gallery.Save("no-connection");
}

const GalleryTour weekly("events-weekly-contest", TourWeeklyContest);
const GalleryTour leaderboards("menu-leaderboards", TourLeaderboards);

} // namespace
