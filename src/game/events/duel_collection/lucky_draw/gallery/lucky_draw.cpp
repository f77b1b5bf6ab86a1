/*
 * Plays the lucky draw by tapping nodes by their paths and saves pictures of its screens on the
 * way. Both tours begin with the tutorial, which leaves the table open for them, and then follow
 * the table's state to know when the next tap can come. The steps build on one another, so their
 * order cannot be changed freely.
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

// Takes the second card, or the third when the second cannot be tapped. It returns on a failed
// draw as well as on a won one, so callers that go on picking must check for Failed.
void Pick(Gallery& gallery) {
    const std::string deck = "LuckyDrawTable/Safe/Body/Deck/Statics/Static";
    gallery.Tap(deck + (gallery.CanTap(deck + "2") ? "2" : "3"));
    gallery.WaitUntilTrue("the draw",
                          [] { return TableState() == State::ReadyToCollect || TableState() == State::Failed; });
}

/// The first run's tutorial, from the menu's button to the tutorial's second card, which leaves the table open. With
/// `save`, each of its screens is pictured.
void MeetTheTutorial(Gallery& gallery, bool save) {
    gallery.Launch({.level = 15, .luckyDrawTutorial = true});
    // The condition also acts: as long as the tutorial has not come up, each check closes a pop-up
    // that offers Close, which could otherwise stand in the way.
    gallery.WaitUntilTrue("the draw's tutorial", [&gallery] {
        if (gallery.IsVisible("EventTutorials/Mask") && gallery.CanTap("LuckyDrawButton")) {
            return true;
        }
        if (gallery.CanTap("Close")) {
            gallery.Tap("Close");
        }
        return false;
    });
    const auto picture = [&](const std::string& name, float settleSeconds = 1) {
        if (save) {
            gallery.Save(name, settleSeconds);
        }
    };
    picture("tutorial-button");
    gallery.Tap("LuckyDrawButton");
    picture("entry");
    gallery.Tap("LuckyDrawPanel/Footer/Enter");
    gallery.WaitFor("LuckyDrawTable/Safe/Body/Tutorial/Bubble");
    picture("tutorial-card", 1.2f);
    gallery.Tap("LuckyDrawTable/Safe/Body/Deck/Statics/Static2");
    picture("cards", 1.4f);
    // The bubble was already visible for the first card, so its text has to be compared too. The
    // wait depends on this exact wording.
    gallery.WaitUntilTrue("the strip", [&gallery] {
        return gallery.IsVisible("LuckyDrawTable/Safe/Body/Tutorial/Bubble") &&
               gallery.TextOf("LuckyDrawTable/Safe/Body/Tutorial/Bubble/Message") ==
                   "Win every step to take the grand prize home! Pick your next card.";
    });
    picture("tutorial-prize", 1.2f);
    Pick(gallery);
}

void TourLuckyDraw(Gallery& gallery) {
    MeetTheTutorial(gallery, true);
    Pick(gallery);
    gallery.Save("row");
    // Stops before the last step, so that this tour does not draw for the grand prize: with 5
    // steps it picks while step is below 4.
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
    // A later thief's continue has a price.
    gallery.Tap("LuckyDrawPanel/Footer/Enter");
    gallery.WaitFor("LuckyDrawTable/Safe/Body/Deck");
    while (TableState() != State::Failed && Draw()->step < Draw()->StepCount() - 1) {
        Pick(gallery);
    }
    gallery.Save("thief-paid");
}

void TourGrandPrize(Gallery& gallery) {
    MeetTheTutorial(gallery, false);
    gallery.WaitUntilTrue("the cards", [] { return TableState() == State::ReadyToCollect; });
    // Jumps straight to the last step, so that a single card decides.
    Draw()->step = Draw()->StepCount() - 1;
    gallery.Tap("LuckyDrawTable/Safe/Body/Deck/Statics/Static2");
    // Failed ends the wait too, so a lost draw does not leave it hanging.
    gallery.WaitUntilTrue("the prize", [] { return Draw()->grandPrizeCollected || TableState() == State::Failed; });
    gallery.Save("prize", 1.5f);
}

const GalleryTour draw("events-lucky-draw", TourLuckyDraw);
const GalleryTour prize("events-lucky-draw-prize", TourGrandPrize);

} // namespace
