#include "driver/gallery.h"
#include "driver/star_hunt/star_hunt.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "game/event_face/in_game_event_catalog.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"

using namespace InGameEvents;

namespace {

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

const GalleryTour each("events-each", TourEachEvent);

} // namespace
