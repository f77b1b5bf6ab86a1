#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/quick_race/quick_race.h"
#include "game/events/races/speed_race/speed_race.h"
#include "game/events/races/trophy_race/trophy_race.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

void TourQuickRace(Gallery& gallery) {
    gallery.Launch({.level = 28, .prepare = [] { RunEventAlone(InGameEventType::QuickRace, 24); }});
    gallery.DismissPopUps();
    gallery.Save("button");
    // The first tap starts the race: its rules come first, then the panel to set off from.
    gallery.Tap("QuickRaceButton");
    gallery.Save("info", 2);
    gallery.TapAt(CENTRE);
    gallery.WaitFor("QuickRacePanel/Start");
    gallery.Save("panel");
    gallery.Tap("QuickRacePanel/Start");
    gallery.WaitFor("TapToClaim");
    gallery.Save("life");
    gallery.WaitSeconds(1);
    gallery.TapAt(CENTRE);
    gallery.WaitFor("QuickRacePage/Rows/Row5");
    gallery.Save("start");
    gallery.Tap("QuickRacePage/Close");
    gallery.Minimise(TimeSpan::FromMinutes(25));
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    gallery.Save("bar");
    gallery.Tap("LevelDetailsPanel/Close");
    gallery.Tap("QuickRaceButton");
    gallery.Save("halfway");
    gallery.Tap("QuickRacePage/Close");
    gallery.Minimise(TimeSpan::FromHours(1));
    gallery.DismissPopUps();
    if (!gallery.IsVisible("QuickRacePage")) {
        gallery.Tap("QuickRaceButton");
    }
    gallery.Save("result");
}

void TourTrophyRace(Gallery& gallery) {
    gallery.Launch({.level = 30, .prepare = [] { RunEventAlone(InGameEventType::TrophyRace, 27); }});
    gallery.DismissPopUps();
    gallery.Tap("TrophyRaceButton");
    gallery.Save("panel");
    gallery.Tap("TrophyRacePanel/Start");
    gallery.WaitFor("TrophyRacePanel/Racers/Rows/Row5");
    gallery.Save("racers");
    gallery.Tap("TrophyRacePanel/Close");
    gallery.Minimise(TimeSpan::FromMinutes(25));
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    gallery.Save("bar");
    gallery.Tap("LevelDetailsPanel/Close");
    gallery.Minimise(TimeSpan::FromHours(1));
    gallery.DismissPopUps();
    if (!gallery.IsVisible("TrophyRacePanel")) {
        gallery.Tap("TrophyRaceButton");
    }
    gallery.Save("result");
}

void TourSpeedRace(Gallery& gallery) {
    gallery.Launch({.level = 35, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
    gallery.DismissPopUps();
    gallery.Tap("SpeedRaceButton");
    gallery.WaitFor("SpeedRacePanel");
    gallery.Save("panel");
    gallery.Tap("SpeedRacePanel/Start");
    gallery.WaitFor("SpeedRacePanel/Spinner");
    gallery.Save("check");
    gallery.WaitFor("TapToClaim");
    gallery.Save("life");
    gallery.WaitSeconds(1);
    gallery.TapAt(CENTRE);
    gallery.WaitFor("SpeedRacePage/Sea/Lanes/Lane5");
    gallery.WaitSeconds(1);
    gallery.Save("start");
    gallery.Tap("SpeedRacePage/Close");
    // Two bots set off slowly, so that the player takes the stage's chest.
    const Ref<SpeedRace> race = InGameEventSystem::Instance()->GetInGameEvent<SpeedRace>();
    for (int index = 1; index <= 2; ++index) {
        race->GetRacer(index)->remainingSeconds = 100000;
    }
    gallery.Minimise(TimeSpan::FromMinutes(25));
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    gallery.Save("bar");
    gallery.Tap("LevelDetailsPanel/Close");
    race->IncreaseCompletedLevelsCount(*race->GetRacer(0), race->LevelCountGoal());
    gallery.Tap("SpeedRaceButton");
    gallery.WaitFor("SpeedRacePage/Sea/Lanes/Lane1");
    gallery.WaitSeconds(3);
    gallery.Save("goal");
    gallery.Tap("SpeedRacePage/Action");
    gallery.WaitFor("SpeedRacePage/TapToCollect");
    gallery.WaitSeconds(1);
    gallery.Save("rewards");
}

const GalleryTour quick("events-quick-race", TourQuickRace);
const GalleryTour speed("events-speed-race", TourSpeedRace);
const GalleryTour trophy("events-trophy-race", TourTrophyRace);

} // namespace
