/*
 * Takes gallery pictures of StarHunt in two tours, one while it is still locked and one through a
 * won and a lost level. Each tour keeps an Installation for its whole length, since the event's
 * assets are there only while that lives. The steps build on the state that the earlier ones
 * leave, so their order matters.
 */
#include "driver/star_hunt/star_hunt.h"
#include "driver/gallery.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"

using namespace InGameEvents;

namespace {

void TourIntroduction(Gallery& gallery) {
    const StarHunt::Installation installation;
    // On level 9 eight levels are won, enough for the announcement but short of the ten that the
    // run needs.
    gallery.Launch({.level = 9, .prepare = StarHunt::WriteRules});
    gallery.DismissPopUps();
    gallery.Save("locked");
    gallery.Tap("StarHuntButton");
    gallery.Save("panel");
}

void ShowOtherButtons(const Ref<Node>& column) {
    for (const int count : {3, 10}) {
        const auto button = Instantiate<InGameEventButton>("star_hunt/star_hunt_bar_button", column);
        button->SetState(true);
        button->SetProgressionIndicator({.current = count, .max = 10, .stageIndex = 2, .showClaim = true});
        // Of the two buttons only the full one, at 10 of 10, gets the notification.
        button->SetNotificationObjectState(count == 10, 1);
    }
}

void TourRun(Gallery& gallery) {
    const StarHunt::Installation installation;
    gallery.Launch({.level = 11, .prepare = StarHunt::WriteRules});
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.WaitFor("SuccessPanel/Continue");
    gallery.Save("success");
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitFor("Tooltip");
    gallery.Save("message", 0.5f);
    gallery.DismissPopUps();
    // The parent of the event's own button is the column, so the extra buttons line up with it.
    ShowOtherButtons(gallery.WaitFor("StarHuntButton")->Parent());
    gallery.Tap("StarHuntButton");
    gallery.Save("panel");
    gallery.Tap("StarHuntPanel/Close");
    gallery.Save("buttons");
    StarHunt::Installed()->GetUIController()->ShowFullScreenPanel();
    gallery.Save("page");
    gallery.Tap("StarHuntPage/Close");

    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.Tap("ContinuePanel/Close");
    gallery.Save("warning");
    // The same button again: the first tap led to the warning, and this one goes on past it.
    gallery.Tap("ContinuePanel/Close");
    gallery.Save("at-stake");
}

const GalleryTour introduction("events-introduction", TourIntroduction);
const GalleryTour run("events-run", TourRun);

} // namespace
