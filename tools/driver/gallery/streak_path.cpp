/*
 * Follows the streak path from its menu button to its info, with a picture at each stop. The event
 * is put on after the launch, and its score is raised directly instead of by winning levels.
 */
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
    // AddTestScore takes no argument, so testValue has to be set before it. The page is closed
    // meanwhile and shows the climb when it opens again.
    path->testValue = 2;
    path->AddTestScore();
    gallery.Tap("StreakPathButton");
    // One opening gives two pictures: the climb after half a second, and the claimable stage three
    // seconds later.
    gallery.Save("climbing", 0.5f);
    gallery.Save("claimable", 3);
    gallery.Tap("StreakPathPage/Stage7/Card/Claim");
    gallery.Save("claimed", 1.5f);
    // A finger pulls the column down, towards the top of the path, and the arrow leads back to the marker.
    gallery.Drag({576, 1400}, {576, 700}, 0.5f);
    gallery.Save("scrolled", 1.5f);
    gallery.Tap("StreakPathPage/SnapDown");
    gallery.Save("back-to-marker", 1);
    gallery.Tap("StreakPathPage/Info");
    gallery.Save("info", 2);
}

const GalleryTour streakPath("events-streak-path", TourStreakPath);

} // namespace
