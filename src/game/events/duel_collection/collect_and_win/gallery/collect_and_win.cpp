/*
 * Plays two picture tours of the collect-and-win event. The first runs the event alone, closes its
 * panel, wins a level with enough points pending to fill the first stage, and follows the gain at
 * the menu until the button's animation ends. The second launches the game in two different weeks
 * and pictures the panel that opens. The steps depend on their order, as most wait for or tap
 * something that an earlier step brought up.
 */
#include "game/events/duel_collection/collect_and_win/collect_and_win.h"
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win_ui_controller.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"

using namespace InGameEvents;

namespace {

/// Turns kept back, so that the level is still won by its goals.
constexpr int SPARE_MOVES = 3;

Ref<CollectAndWin> Collection() {
    return InGameEventSystem::Instance()->GetInGameEvent<CollectAndWin>();
}

void TourCollectAndWin(Gallery& gallery) {
    gallery.Launch({.level = 21, .prepare = [] { RunEventAlone(InGameEventType::CollectAndWin, 16); }});
    gallery.WaitFor("CollectAndWinPanel");
    gallery.Save("information");
    gallery.Tap("CollectAndWinPanel/Close");
    gallery.DismissPopUps();
    gallery.Save("menu");

    // A won level's hearts on their way to the button, and the first stage's reward.
    gallery.EnterLevel();
    const int firstStage = Collection()->GetCumulativeRequiredScore(0);
    const auto pending = [] { return InGameEventSystem::Instance()->GetCachedInGameEventItemCount(Collection()); };
    const auto isOver = [] { return GameManager::Instance()->IsGameFinished(); };
    // A turn starts only with at least 4 moves left, and the loop also ends once the level is
    // over, so the first stage may still be short of points here.
    while (pending() < firstStage && InputManager::Instance()->GetMovesLeft() > SPARE_MOVES && !isOver()) {
        gallery.PlayTurn();
    }
    if (!isOver()) {
        gallery.WinLevel();
    }
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitFor("FlyingIcon/Count");
    gallery.Save("gain", 0.2f);
    gallery.WaitFor("TapToClaim");
    gallery.Save("reward", 0.5f);
    const Ref<CollectAndWinEvent::CollectAndWinUIController> controller = Collection()->CollectAndWinUIController();
    // One win can fill several stages, and a further reward needs its own tap before the animation
    // can go on. At most 20 rounds are made, each waiting one second, or two when there is a
    // reward to tap.
    for (int wait = 0; wait < 20 && !controller->isIncreaseAnimationCompleted; ++wait) {
        gallery.WaitSeconds(1);
        if (gallery.IsVisible("TapToClaim")) {
            gallery.WaitSeconds(1);
            gallery.TapAt({20, 600});
        }
    }
    gallery.WaitUntilTrue("the gain", [controller] { return controller->isIncreaseAnimationCompleted; });
    gallery.DismissPopUps();
    gallery.Save("after");

    gallery.Tap("CollectAndWinButton");
    gallery.Save("stages");
    gallery.Tap("CollectAndWinPanel/Well/Body/Info");
    gallery.Save("from-stages");
}

/// The shipped calendar's runs: in the journeys' own week the rockets that big groups make, in the next won levels.
void TourCollectAndWinByTheCalendar(Gallery& gallery) {
    // Week 1 adds 7 days at the same hour, so just the calendar's choice differs between the two
    // launches.
    for (const auto& [week, name] : {std::pair{0, "rockets"}, std::pair{1, "wins"}}) {
        gallery.Launch({.level = 17, .utcNow = DateTime::Utc(2026, 3, 11, 12).AddDays(7 * week)});
        gallery.WaitFor("CollectAndWinPanel");
        gallery.Save(std::string(name) + "-information");
    }
}

const GalleryTour collectAndWin("events-collect-and-win", TourCollectAndWin);
const GalleryTour collectAndWinByTheCalendar("events-collect-and-win-calendar", TourCollectAndWinByTheCalendar);

} // namespace
