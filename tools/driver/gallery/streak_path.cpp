#include "game/events/offer_path_team/streak_path/streak_path.h"
#include "driver/gallery.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

void TourStreakPath(Gallery& gallery) {
    gallery.Launch({.level = 27});
    gallery.PutEventOn(InGameEventType::StreakPath);
    gallery.DismissPopUps();
    const Ref<StreakPath> path = InGameEventSystem::Instance()->GetInGameEvent<StreakPath>();
    gallery.Save("button");
    gallery.Tap("StreakPathButton");
    gallery.Save("started", 1);
    gallery.Tap("StreakPathPage/Close");
    path->testValue = 2;
    path->AddTestScore();
    gallery.Tap("StreakPathButton");
    gallery.Save("climbing", 0.5f);
    gallery.Save("claimable", 3);
    gallery.Tap("StreakPathPage/Stage5/Card/Claim");
    gallery.Save("claimed", 1.5f);
    gallery.Tap("StreakPathPage/Info");
    gallery.Save("info", 2);
}

const GalleryTour streakPath("events-streak-path", TourStreakPath);

} // namespace
