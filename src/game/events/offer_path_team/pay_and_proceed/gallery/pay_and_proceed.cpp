/*
 * Takes pictures of the pay-and-proceed event for the gallery. The tour starts at level 16,
 * switches the event on, waits for its assets and then goes through a locked step, a claimed one
 * and a bought one. Each tap relies on the state left by the one before.
 */
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"
#include "driver/gallery.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

void TourPayAndProceed(Gallery& gallery) {
    gallery.Launch({.level = 16});
    gallery.PutEventOn(InGameEventType::PayAndProceed);
    gallery.WaitUntilTrue("the chain's look", [] {
        return InGameEventSystem::Instance() &&
               InGameEventSystem::Instance()->GetInGameEvent<PayAndProceed>()->AreDownloadableAssetsReadyToDisplay();
    });
    gallery.DismissPopUps();
    gallery.Save("button");
    gallery.Tap("PayAndProceedButton");
    gallery.Save("page");
    // Tapped before the first step is claimed, so it is still locked. After that claim, the same
    // tile leads to the store sheet.
    gallery.Tap("PayAndProceedPage/Step2/Tile");
    gallery.Save("locked", 0.3f);
    gallery.Tap("PayAndProceedPage/Step1/Tile");
    gallery.Save("claimed", 0.2f);
    gallery.Save("slid", 1.5f);
    gallery.Tap("PayAndProceedPage/Step2/Tile");
    gallery.WaitFor("StoreSheet/Buy");
    gallery.Tap("StoreSheet/Buy");
    gallery.WaitFor("PayAndProceedPanel/Okay");
    gallery.Save("bought");
    gallery.Tap("PayAndProceedPanel/Okay");
    gallery.Save("claimed-bought", 1.5f);
}

const GalleryTour payAndProceed("events-pay-and-proceed", TourPayAndProceed);

} // namespace
