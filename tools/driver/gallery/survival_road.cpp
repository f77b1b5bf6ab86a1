/*
 * Plays the survival road from its menu button through the entry and the lesson to the road, then
 * wins one level to catch the step forward. Most moving moments are timed by fixed waits, so the
 * order and length of these matter.
 */
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

void TourSurvivalRoad(Gallery& gallery) {
    gallery.Launch({.level = 45, .prepare = [] { RunEventAlone(InGameEventType::SurvivalRoad, 42); }});
    gallery.DismissPopUps();
    gallery.Save("button");
    gallery.Tap("SurvivalRoadButton");
    gallery.Save("panel");
    gallery.Tap("SurvivalRoadPanel/Start");
    gallery.WaitSeconds(2.4f);
    // No settle time here: the wait above already picks the moment, and a longer one would miss
    // the entry in motion.
    gallery.Save("entry", 0);
    gallery.WaitSeconds(3);
    gallery.Save("entry-done");
    gallery.TapAt(CENTRE);
    gallery.WaitSeconds(1);
    gallery.Save("lesson");
    // One tap for each of three messages, with a pause for the next to appear.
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
    // The 1.6 seconds count from the page's return, so that the picture catches the step halfway.
    gallery.WaitFor("SurvivalRoadPage/RoadBar");
    gallery.WaitSeconds(1.6f);
    gallery.Save("step", 0);
    gallery.WaitSeconds(4);
    gallery.Save("stepped");
}

const GalleryTour road("events-survival-road", TourSurvivalRoad);

} // namespace
