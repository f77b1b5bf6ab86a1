#include "game/events/races/trophy_race/trophy_race.h"
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

/// From the menu's button to the racers of the panel. The tour that takes pictures of them passes true.
void SetOffOnATrophyRace(Gallery& gallery, bool savesEach) {
    gallery.Launch({.level = 30, .prepare = [] { RunEventAlone(InGameEventType::TrophyRace, 27); }});
    gallery.DismissPopUps();
    gallery.Tap("TrophyRaceButton");
    if (savesEach) {
        gallery.Save("panel");
    }
    gallery.Tap("TrophyRacePanel/Start");
    gallery.WaitFor("TrophyRacePanel/Racers/Rows/Row5");
    if (savesEach) {
        gallery.Save("racers");
    }
    gallery.Tap("TrophyRacePanel/Close");
}

void TourTrophyRace(Gallery& gallery) {
    SetOffOnATrophyRace(gallery, true);
    gallery.Minimise(TimeSpan::FromMinutes(25));
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    gallery.Save("bar");
    gallery.Tap("LevelDetailsPanel/Close");
    gallery.WaitOutTheHour("TrophyRacePanel", "TrophyRaceButton");
    gallery.Save("result");
}

/// A player who collects trophies enough for a prize finds it on the panel when the hour is up.
void TourTrophyRacePrize(Gallery& gallery) {
    SetOffOnATrophyRace(gallery, false);
    InGameEventSystem::Instance()->GetInGameEvent<TrophyRace>()->IncreaseEventScore(15);
    gallery.WaitOutTheHour("TrophyRacePanel", "TrophyRaceButton");
    gallery.Save("result");
    // The prize comes off the player's row onto the reward screen.
    gallery.Tap("TrophyRacePanel/Footer/Claim");
    gallery.WaitFor("TapToClaim");
    gallery.WaitSeconds(1.5f);
    gallery.Save("claim");
}

const GalleryTour trophy("events-trophy-race", TourTrophyRace);
const GalleryTour trophyPrize("events-trophy-race-prize", TourTrophyRacePrize);

} // namespace
