/*
 * Plays the survival road by script and saves pictures at chosen moments. One tour goes through
 * the entry, the lesson, a won level and a lost one; the other wins level after level up to the
 * reward. Both launch at the same level with this event alone, and they mix fixed waits for
 * animations with waits for something to appear or become tappable.
 */
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

/// Past what may cover the road after a level, such as an advert.
void WaitForTheRoad(Gallery& gallery) {
    // The road's bar may be visible before an advert covers it, so the advert is looked for half a
    // second later, and the road then gets time to settle.
    gallery.WaitFor("SurvivalRoadPage/RoadBar");
    gallery.WaitSeconds(0.5f);
    if (gallery.IsVisible("AdScreen")) {
        gallery.WaitUntilGone("AdScreen");
    }
    gallery.WaitSeconds(1.1f);
}

void TourSurvivalRoad(Gallery& gallery) {
    gallery.Launch({.level = 45, .prepare = [] { RunEventAlone(InGameEventType::SurvivalRoad, 42); }});
    gallery.DismissPopUps();
    gallery.Save("button");
    gallery.Tap("SurvivalRoadButton");
    gallery.Save("panel");
    gallery.Tap("SurvivalRoadPanel/Start");
    gallery.WaitSeconds(2.4f);
    gallery.Save("entry", 0);
    gallery.WaitSeconds(3);
    gallery.Save("entry-done");
    gallery.TapAt(CENTRE);
    gallery.WaitSeconds(1);
    gallery.Save("lesson");
    // Each tap dismisses one of the lesson's three messages, and the pause lets the next one come
    // up.
    for (int message = 0; message < 3; ++message) {
        gallery.TapAt(CENTRE);
        gallery.WaitSeconds(0.5f);
    }
    gallery.Save("road");
    gallery.Tap("RoadInfo");
    gallery.Save("info", 2);
    gallery.TapAt(CENTRE);
    gallery.WaitSeconds(1);
    gallery.Tap("SurvivalRoadPage/Action");
    gallery.Tap("LevelDetailsPanel/Play");
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    WaitForTheRoad(gallery);
    gallery.Save("step", 0);
    // The tap area accepts taps once the step has played out, which holds however long the
    // animation takes.
    gallery.WaitUntilTrue("the step", [&gallery] { return gallery.CanTap("SurvivalRoadPage/TapArea"); });
    gallery.Save("stepped");
    gallery.TapAt(CENTRE);
    gallery.DismissPopUps();
    gallery.Tap("SurvivalRoadButton");
    gallery.Tap("SurvivalRoadPage/Action");
    gallery.Tap("LevelDetailsPanel/Play");
    gallery.LoseLevel();
    // One or more panels can stand between the lost level and the road. Each pass closes the one
    // that is up, until the road's bar shows.
    while (!gallery.IsVisible("SurvivalRoadPage/RoadBar")) {
        gallery.Tap(gallery.IsVisible("PreLevelAdvicePanel") ? "PreLevelAdvicePanel/Close" : "ContinuePanel/Close");
        gallery.WaitSeconds(1);
    }
    gallery.WaitSeconds(2.2f);
    gallery.Save("fall", 0);
    gallery.WaitUntilTrue("the fall", [&gallery] { return gallery.CanTap("SurvivalRoadPage/TapArea"); });
    gallery.Save("fell");
}

void TourSurvivalRoadEnd(Gallery& gallery) {
    gallery.Launch({.level = 45, .prepare = [] { RunEventAlone(InGameEventType::SurvivalRoad, 42); }});
    gallery.DismissPopUps();
    gallery.Tap("SurvivalRoadButton");
    gallery.Tap("SurvivalRoadPanel/Start");
    gallery.WaitSeconds(6);
    gallery.TapAt(CENTRE);
    gallery.WaitFor("SurvivalRoadPage/RoadBar");
    for (int message = 0; message < 3; ++message) {
        gallery.WaitSeconds(0.5f);
        gallery.TapAt(CENTRE);
    }
    gallery.WaitSeconds(0.5f);
    gallery.Tap("SurvivalRoadPage/Close");
    // Eight wins reach the end of the road. The last one leaves the loop early, because the reward
    // follows it instead of the road's usual step.
    for (int step = 0; step < 8; ++step) {
        gallery.EnterLevel();
        gallery.WinLevel();
        gallery.Tap("SuccessPanel/Continue");
        if (step == 7) {
            break;
        }
        WaitForTheRoad(gallery);
        gallery.WaitUntilTrue("the step", [&gallery] { return gallery.CanTap("SurvivalRoadPage/TapArea"); });
        // The sixth win, with the crowd well along the road.
        if (step == 5) {
            gallery.Save("far");
        }
        gallery.TapAt(CENTRE);
        gallery.DismissPopUps();
    }
    gallery.WaitFor("SurvivalRoadReward/Sharing/Text");
    gallery.WaitSeconds(1.2f);
    gallery.Save("reward", 0);
    gallery.WaitSeconds(3);
    gallery.Save("shared");
    gallery.TapAt(CENTRE);
    gallery.Save("claimed", 4);
}

const GalleryTour road("events-survival-road", TourSurvivalRoad);
const GalleryTour roadEnd("events-survival-road-end", TourSurvivalRoadEnd);

} // namespace
