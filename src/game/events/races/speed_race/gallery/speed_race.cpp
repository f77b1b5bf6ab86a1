#include "game/events/races/speed_race/speed_race.h"
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

/// From the menu's button to the race's page: the panel, the check with the server and the life that comes with it.
/// The tour that takes pictures of them passes true.
void SetOffOnASpeedRace(Gallery& gallery, bool savesEach) {
    const auto save = [&](const std::string& name) {
        if (savesEach) {
            gallery.Save(name);
        } else {
            gallery.WaitSeconds(1);
        }
    };
    gallery.Launch({.level = 35, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
    gallery.DismissPopUps();
    gallery.Tap("SpeedRaceButton");
    gallery.WaitFor("SpeedRacePanel");
    save("panel");
    gallery.Tap("SpeedRacePanel/Start");
    gallery.WaitFor("SpeedRacePanel/Spinner");
    save("check");
    gallery.WaitFor("TapToClaim");
    save("life");
    gallery.WaitSeconds(1);
    gallery.TapAt(CENTRE);
    gallery.WaitFor("SpeedRacePage/Sea/Lanes/Lane5");
    gallery.WaitSeconds(1);
    save("start");
    gallery.Tap("SpeedRacePage/Close");
}

void TourSpeedRace(Gallery& gallery) {
    SetOffOnASpeedRace(gallery, true);
    // Two bots set off slowly, so that the player takes the stage's chest.
    const Ref<SpeedRace> race = InGameEventSystem::Instance()->GetInGameEvent<SpeedRace>();
    for (int index = 1; index <= 2; ++index) {
        race->GetRacer(index)->remainingSeconds = 100000;
    }
    // One of the longest names that a bot is given, which the bar cuts.
    race->GetRacer(3)->nickname = "Cosmic Waffle";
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

/// A bot takes the stage's only chest before the player: the page and the bar say the stage is lost, and the entry
/// panel tells the player's second place.
void TourSpeedRaceLost(Gallery& gallery) {
    SetOffOnASpeedRace(gallery, false);
    const Ref<SpeedRace> race = InGameEventSystem::Instance()->GetInGameEvent<SpeedRace>();
    const std::vector<std::shared_ptr<SpeedRace::Racer>> racers = race->GetRacers();
    const auto bot = std::ranges::find_if(racers, [](const auto& racer) { return !racer->isCurrentPlayer; });
    // A sleeping bot only wakes at its first count.
    for (int count = 0; count < 2; ++count) {
        race->IncreaseCompletedLevelsCount(**bot, race->LevelCountGoal());
    }
    gallery.DismissPopUps();
    if (!gallery.IsVisible("SpeedRacePage")) {
        gallery.Tap("SpeedRaceButton");
    }
    gallery.WaitFor("SpeedRacePage/Sea/Lanes/Lane1");
    gallery.Save("page", 3);
    gallery.Tap("SpeedRacePage/Action");
    gallery.WaitFor("SpeedRacePanel");
    gallery.Save("entry");
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    gallery.Save("bar");
}

const GalleryTour speed("events-speed-race", TourSpeedRace);
const GalleryTour speedLost("events-speed-race-lost", TourSpeedRaceLost);

} // namespace
