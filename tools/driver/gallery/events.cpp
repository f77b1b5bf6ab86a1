#include "driver/gallery.h"
#include "driver/star_hunt/star_hunt.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "game/events/framework/in_game_event_catalog.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"

using namespace InGameEvents;

namespace {

void TourIntroduction(Gallery& gallery) {
    const StarHunt::Installation installation;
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
    ShowOtherButtons(gallery.WaitFor("StarHuntButton")->Parent());
    gallery.Tap("StarHuntButton");
    gallery.Save("panel");
    gallery.Tap("StarHuntPanel/Close");
    gallery.Save("buttons");
    InGameEventSystem::Instance()->GetInGameEvent<StarHunt>()->GetUIController()->ShowFullScreenPanel();
    gallery.Save("page");
    gallery.Tap("StarHuntPage/Close");

    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.Tap("ContinuePanel/Close");
    gallery.Save("warning");
    gallery.Tap("ContinuePanel/Close");
    gallery.Save("at-stake");
}

/// Each event of the catalog, put on through the server's calendar: the menu with its button, then what a tap opens.
void TourEachEvent(Gallery& gallery) {
    const StarHunt::Installation installation;
    // Past the levels of every event, and with the calendar alone deciding.
    gallery.Launch({.level = 61, .prepare = [] {
                        Files::Write(Paths::Data() / "remote_config.json", R"({"InGameEventRemoteData": ""})");
                    }});
    gallery.DismissPopUps();
    for (const InGameEventCatalog::Entry& entry : InGameEventCatalog::Entries()) {
        const std::string name = std::filesystem::path(entry.event.Path()).filename();
        gallery.PutEventOn(entry.Type());
        gallery.DismissPopUps();
        gallery.Save(name + "-menu");
        const Ref<InGameEvent> event = InGameEventSystem::Instance()->GetInGameEvent(entry.Type());
        const Ref<InGameEventUIController> controller = event ? event->GetUIController() : nullptr;
        // An event whose first run waits for its tutorial shows no button yet, and with every event on at once a
        // column can be fuller than the screen.
        const Ref<Node> button = controller ? controller->GetEventButtonOrigin() : nullptr;
        if (button && button->IsActiveInHierarchy() && gallery.CanTap(button->Name())) {
            gallery.TapNode(button);
            gallery.Save(name + "-panel");
            // Some open a page of the menu of their own, such as the leaderboard.
            if (gallery.CanTap("MainMenu/TabBar/Tabs/HomeTab")) {
                gallery.Tap("MainMenu/TabBar/Tabs/HomeTab");
            }
            gallery.DismissPopUps();
        }
    }
}

const GalleryTour introduction("events-introduction", TourIntroduction);
const GalleryTour each("events-each", TourEachEvent);
const GalleryTour run("events-run", TourRun);

} // namespace
