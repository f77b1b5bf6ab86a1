/*
 * Drives the lucky draw from the menu button to its rewards and saves a picture at each stage.
 * Pick makes one draw and waits for its result, and TableState reads that result from the
 * controller of the running event. TourLuckyDraw draws until the thief turns up, continues,
 * collects and enters again, while TourGrandPrize writes the step itself so that one draw is
 * enough.
 */
#include "game/events/duel_collection/lucky_draw/lucky_draw.h"
#include "driver/gallery.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_panels.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;
using State = LuckDrawEvent::LuckyDrawUIController::LuckyDrawState;

namespace {

Ref<LuckyDraw> Draw() {
    return InGameEventSystem::Instance()->GetInGameEvent<LuckyDraw>();
}

State TableState() {
    return Draw()->LuckyDrawUIController()->luckyDrawState;
}

void Pick(Gallery& gallery) {
    const std::string deck = "LuckyDrawTable/Safe/Body/Deck/Statics/Static";
    // Static2 may already be taken by an earlier draw, and then Static3 is tapped instead.
    gallery.Tap(deck + (gallery.CanTap(deck + "2") ? "2" : "3"));
    gallery.WaitUntilTrue("the draw",
                          [] { return TableState() == State::ReadyToCollect || TableState() == State::Failed; });
}

void TourLuckyDraw(Gallery& gallery) {
    gallery.Launch({.level = 15});
    gallery.DismissPopUps();
    gallery.Tap("LuckyDrawButton");
    gallery.Save("entry");
    gallery.Tap("LuckyDrawPanel/Enter");
    gallery.Save("table");
    gallery.Tap("LuckyDrawTable/Safe/Body/Deck/Statics/Static2");
    gallery.Save("cards", 1.4f);
    gallery.WaitUntilTrue("the draw", [] { return TableState() == State::ReadyToCollect; });
    Pick(gallery);
    Pick(gallery);
    gallery.Save("row");
    // Ends at a failed draw or on the last step: with a StepCount() of 10, no pick is made once
    // step is 9.
    while (TableState() != State::Failed && Draw()->step < Draw()->StepCount() - 1) {
        Pick(gallery);
    }
    gallery.Save("thief");
    gallery.Tap("LuckyDrawTable/Safe/Body/Gifts/Fail/Continue");
    gallery.WaitUntilTrue("the cards", [] { return TableState() == State::ReadyToCollect; });
    gallery.Save("continued");
    gallery.Tap("LuckyDrawTable/Safe/Body/Collect");
    gallery.Save("confirmation");
    gallery.Tap("LuckyDrawConfirmation/Footer/Quit");
    gallery.Save("rewards");
    gallery.Tap("LuckyDrawRewards/Footer/Collect");
    gallery.Save("collected", 0.5f);
    gallery.DismissPopUps();
    gallery.Tap("LuckyDrawButton");
    gallery.Save("reentry");
}

void TourGrandPrize(Gallery& gallery) {
    gallery.Launch({.level = 15});
    gallery.DismissPopUps();
    gallery.Tap("LuckyDrawButton");
    gallery.Tap("LuckyDrawPanel/Enter");
    // Set before the card is tapped, so that this draw counts as the one of the last step.
    Draw()->step = Draw()->StepCount() - 1;
    gallery.Tap("LuckyDrawTable/Safe/Body/Deck/Statics/Static2");
    gallery.WaitUntilTrue("the prize", [] { return Draw()->grandPrizeCollected || TableState() == State::Failed; });
    gallery.Save("prize", 1.5f);
}

const GalleryTour draw("events-lucky-draw", TourLuckyDraw);
const GalleryTour prize("events-lucky-draw-prize", TourGrandPrize);

} // namespace
