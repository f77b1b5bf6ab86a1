#include "game/events/offer_path_team/streak_path/streak_path.h"
#include "driver/gallery.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/startup/time_controller.h"

using namespace InGameEvents;

namespace {

constexpr int LONG_PATH = 12;

/// A window's text of twelve stages of a point each, with more gold up the path.
std::string LongPath() {
    std::string stages;
    for (int stage = 0; stage < LONG_PATH; ++stage) {
        stages += fmt::format(R"({}{{"requiredScore":1,"gift":{{"collectionInfo":{{"source":"Unpacked"}},)"
                              R"("consumableItems":[{{"giftType":"Gold","amount":{}}}]}}}})",
                              stage == 0 ? "" : ",", 10 * (stage + 1));
    }
    return R"({"items":[)" + stages + "]}";
}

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
    gallery.Tap("StreakPathPage/Stage7/Card/Claim");
    gallery.Save("claimed", 1.5f);
    // A finger pulls the column down, towards the top of the path.
    gallery.Drag({576, 1400}, {576, 700}, 0.5f);
    gallery.Save("scrolled", 1.5f);
    gallery.Tap("StreakPathPage/Info");
    gallery.Save("info", 2);
    gallery.DismissPopUps();

    // A path longer than the page moves its rows along, and once the marker's stage has left them an arrow leads back.
    path->DisableEvent(false);
    const DateTime now = TimeController::Instance()->CurrentTime();
    InGameEventSystem::ActivateEvent(path,
                                     {.isReady = true,
                                      .activationSource = InGameEventActivationSource::InGameEventCalendar,
                                      .startDate = now,
                                      .finishDate = now.AddDays(2),
                                      .specificData = LongPath()},
                                     true);
    gallery.DismissPopUps();
    gallery.Tap("StreakPathButton");
    gallery.Save("long", 1);
    for (int pull = 0; pull < 4; ++pull) {
        gallery.Drag({576, 1500}, {576, 500}, 0.3f);
    }
    gallery.Save("long-scrolled", 2);
    gallery.Tap("StreakPathPage/SnapDown");
    gallery.Save("back-to-marker", 2);
    gallery.DismissPopUps();

    // The window closes on passed stages whose gifts wait: the page asks for them, and the screen of rewards brings
    // them.
    path->testValue = 3;
    path->AddTestScore();
    gallery.Restart(TimeSpan::FromDays(3));
    gallery.DismissPopUps();
    if (!gallery.IsVisible("StreakPathPage")) {
        gallery.Tap("StreakPathButton");
    }
    gallery.Save("finished", 3);
    gallery.Tap("StreakPathPage/Action");
    gallery.Save("rest", 2);
}

const GalleryTour streakPath("events-streak-path", TourStreakPath);

} // namespace
