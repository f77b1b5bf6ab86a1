/*
 * Shows the gold rush in three scripted tours: its offer on the continue panel, its page from
 * first opening to the end of the run, and its offer in the store. Each tour launches the game
 * anew at level 13 and puts the event on itself, so none depends on another. Within a tour the
 * order counts, since wins, purchase and claim build on each other. The two offers are saved only
 * after their Loading node has gone, so that the shot shows the finished button.
 */
#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/duel_collection/gold_rush/gold_rush_screens.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

constexpr const char* PAGE = "GoldRushPage";

Ref<GoldRush> Rush() {
    return InGameEventSystem::Instance()->GetInGameEvent<GoldRush>();
}

// Found through the event on each call, so the tour holds no reference to a page across its
// restart.
Ref<GoldRushEvent::GoldRushFullScreenPanel> Page() {
    return Rush()->GoldRushUIController()->GoldRushFullScreenPanel();
}

// Sets testValue before AddTestScore, then gives the game a step to respond before the tour goes
// on.
void AddWins(Gallery& gallery, int wins) {
    Rush()->testValue = wins;
    Rush()->AddTestScore();
    gallery.Step();
}

void TourGoldRush(Gallery& gallery) {
    gallery.Launch({.level = 13, .prepare = RunNoRemoteEvents});
    gallery.PutEventOn(InGameEventType::GoldRush);
    gallery.DismissPopUps();
    // The wins must come before the loss: GoldRush::CanOfferBeShownInLevel asks for a minimum of
    // claimable gold, which only reached stages provide.
    AddWins(gallery, 10);
    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.WaitFor("GoldRushEndGamePanel/Buy");
    gallery.WaitUntilGone("GoldRushEndGamePanel/Buy/Loading");
    gallery.Save("continue-card", 0.5f);
}

/// The page: its first opening scrolls to the top, a reached stage before buying warns, buying unlocks every lock,
/// and a tap on a reached stage flies its gold.
void TourGoldRushPage(Gallery& gallery) {
    gallery.Launch({.level = 13, .prepare = RunNoRemoteEvents});
    gallery.PutEventOn(InGameEventType::GoldRush);
    gallery.DismissPopUps();
    gallery.Tap("GoldRushButton");
    gallery.Save("first-opening", 2.5f);
    gallery.Tap(std::string(PAGE) + "/Safe/Close");
    gallery.WaitUntilGone(PAGE);
    AddWins(gallery, 4);
    gallery.Save("button-after-wins", 0.8f);
    gallery.Tap("GoldRushButton");
    gallery.Save("progress", 1.5f);
    gallery.Tap(std::string(PAGE) + "/Safe/Body/Offer/Buy");
    gallery.Tap("StoreSheet/Buy");
    // Caught while the locks are still opening; the wait after it lets them finish for the next
    // shot.
    gallery.Save("unlocking", 0.6f);
    gallery.WaitSeconds(1.5f);
    gallery.Save("unlocked");
    // Stage 0 is the last of the column.
    gallery.TapNode(Page()->Containers().back());
    gallery.Save("claimed", 0.4f);
    gallery.Tap(std::string(PAGE) + "/Safe/Close");
    gallery.WaitUntilGone(PAGE);
    // The run was bought above, and a bought run stays open to the player after its end, so its
    // button can still be tapped to show the ended page.
    gallery.Restart(TimeSpan::FromHours(44));
    gallery.WaitUntilTrue("the end of the run", [] {
        const auto& events = InGameEventSystem::Instance();
        return events && events->GetInGameEvent<GoldRush>()->eventState == InGameEventState::Completed;
    });
    gallery.DismissPopUps();
    gallery.Tap("GoldRushButton");
    gallery.Save("ended", 1.5f);
}

/// The upgrade among the store's offers: in the menu, what the run can hold.
void TourGoldRushStore(Gallery& gallery) {
    gallery.Launch({.level = 13, .prepare = RunNoRemoteEvents});
    gallery.PutEventOn(InGameEventType::GoldRush);
    gallery.DismissPopUps();
    gallery.Tap("StoreTab");
    gallery.Tap("OffersButton");
    gallery.WaitFor("GoldRushStorePanel/Buy");
    gallery.WaitUntilGone("GoldRushStorePanel/Buy/Loading");
    gallery.Save("store-tile", 0.8f);
}

const GalleryTour goldRushStore("events-gold-rush-store", TourGoldRushStore);
const GalleryTour goldRush("events-gold-rush", TourGoldRush);
const GalleryTour goldRushPage("events-gold-rush-page", TourGoldRushPage);

} // namespace
