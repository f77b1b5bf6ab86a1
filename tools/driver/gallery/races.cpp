#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/races/quick_race/quick_race.h"
#include "game/events/races/speed_race/speed_race.h"
#include "game/events/races/trophy_race/trophy_race.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

/// Lets the hour of a race run out while the game is away; back in the menu, the race's page shows its result,
/// opened by the menu or else by its button.
void WaitOutTheHour(Gallery& gallery, const std::string& page, const std::string& button) {
    gallery.Minimise(TimeSpan::FromHours(1));
    gallery.DismissPopUps();
    if (!gallery.IsVisible(page)) {
        gallery.Tap(button);
    }
}

/// From the menu's button to the race's page: the rules, the panel to set off from and the life that comes with it.
/// The tour that takes pictures of them passes true.
void SetOffOnAQuickRace(Gallery& gallery, bool savesEach) {
    // Without pictures the screens are given the same time, as some open only after their animations.
    const auto save = [&](const std::string& name, float settleSeconds = 1) {
        if (savesEach) {
            gallery.Save(name, settleSeconds);
        } else {
            gallery.WaitSeconds(settleSeconds);
        }
    };
    gallery.Launch({.level = 28, .prepare = [] { RunEventAlone(InGameEventType::QuickRace, 24); }});
    gallery.DismissPopUps();
    save("button");
    gallery.Tap("QuickRaceButton");
    save("info", 2);
    gallery.TapAt(CENTRE);
    gallery.WaitFor("QuickRacePanel/Start");
    save("panel");
    gallery.Tap("QuickRacePanel/Start");
    gallery.WaitFor("TapToClaim");
    save("life");
    gallery.WaitSeconds(1);
    gallery.TapAt(CENTRE);
    gallery.WaitFor("QuickRacePage/Rows/Row5");
    save("start");
}

void TourQuickRace(Gallery& gallery) {
    SetOffOnAQuickRace(gallery, true);
    gallery.Tap("QuickRacePage/Close");
    gallery.Minimise(TimeSpan::FromMinutes(25));
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    gallery.Save("bar");
    gallery.Tap("LevelDetailsPanel/Close");
    gallery.Tap("QuickRaceButton");
    gallery.Save("halfway");
    gallery.Tap("QuickRacePage/Close");
    WaitOutTheHour(gallery, "QuickRacePage", "QuickRaceButton");
    gallery.Save("result");
}

/// A player who wins levels enough for the first place finds its chest on the page when the hour is up.
void TourQuickRacePrize(Gallery& gallery) {
    SetOffOnAQuickRace(gallery, false);
    gallery.Tap("QuickRacePage/Close");
    // A lost level on the way: the continue panel tells what of the race is at stake.
    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.Tap("ContinuePanel/Close");
    gallery.Save("continue");
    gallery.Tap("ContinuePanel/Close");
    gallery.Save("continue-next");
    while (!gallery.IsVisible("LevelDetailsPanel") && !gallery.IsVisible("PreLevelAdvicePanel")) {
        gallery.Tap("ContinuePanel/Close");
        gallery.WaitSeconds(1);
    }
    if (gallery.IsVisible("PreLevelAdvicePanel")) {
        gallery.Tap("PreLevelAdvicePanel/Close");
    }
    gallery.Tap("LevelDetailsPanel/Close");
    gallery.DismissPopUps();
    // Five very hard levels' worth, and the flight of their flags to the button, which shows the new place.
    const Ref<QuickRace> race = InGameEventSystem::Instance()->GetInGameEvent<QuickRace>();
    race->IncreaseEventScore(15);
    race->GetUIController()->SetEventButtonProgression(true);
    WaitOutTheHour(gallery, "QuickRacePage", "QuickRaceButton");
    gallery.WaitFor("QuickRacePage/Results");
    gallery.Save("result", 1.5f);
}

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
    WaitOutTheHour(gallery, "TrophyRacePanel", "TrophyRaceButton");
    gallery.Save("result");
}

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

/// A player who collects trophies enough for a prize finds it on the panel when the hour is up.
void TourTrophyRacePrize(Gallery& gallery) {
    SetOffOnATrophyRace(gallery, false);
    InGameEventSystem::Instance()->GetInGameEvent<TrophyRace>()->IncreaseEventScore(15);
    WaitOutTheHour(gallery, "TrophyRacePanel", "TrophyRaceButton");
    gallery.Save("result");
    // The prize comes off the player's row onto the reward screen.
    gallery.Tap("TrophyRacePanel/Footer/Claim");
    gallery.WaitFor("TapToClaim");
    gallery.WaitSeconds(1.5f);
    gallery.Save("claim");
}

/// A bot takes the stage's only chest before the player: the page and the bar say the stage is lost.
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
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    gallery.Save("bar");
}

const GalleryTour quick("events-quick-race", TourQuickRace);
const GalleryTour quickPrize("events-quick-race-prize", TourQuickRacePrize);
const GalleryTour speed("events-speed-race", TourSpeedRace);
const GalleryTour speedLost("events-speed-race-lost", TourSpeedRaceLost);
const GalleryTour trophy("events-trophy-race", TourTrophyRace);
const GalleryTour trophyPrize("events-trophy-race-prize", TourTrophyRacePrize);

} // namespace
