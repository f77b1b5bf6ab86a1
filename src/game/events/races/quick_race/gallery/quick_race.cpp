#include "game/events/races/quick_race/quick_race.h"
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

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
    gallery.WaitOutTheHour("QuickRacePage", "QuickRaceButton");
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
    gallery.WaitOutTheHour("QuickRacePage", "QuickRaceButton");
    gallery.WaitFor("QuickRacePage/Results");
    gallery.Save("result", 1.5f);
}

const GalleryTour quick("events-quick-race", TourQuickRace);
const GalleryTour quickPrize("events-quick-race-prize", TourQuickRacePrize);

} // namespace
