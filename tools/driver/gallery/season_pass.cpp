#include "driver/gallery.h"
#include "engine/assets/prefab.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/environment_system.h"

namespace {

/// The street of the first pass, as four won levels leave it, and one more win building on it.
void TourStreet(Gallery& gallery) {
    gallery.Launch({.level = 5});
    gallery.DismissPopUps();
    gallery.Save("bar");
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitSeconds(3.2f);
    gallery.Save("building", 0);
    gallery.DismissPopUps();
    gallery.Save("built");
}

/// The first calendar pass, locked and then open, with its screen.
void TourCalendar(Gallery& gallery) {
    gallery.Launch({.level = 40});
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    gallery.Save("locked");
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    gallery.Tap("ZudOrivBar");
    gallery.Save("screen");
    gallery.Tap("StageRow/Free/Claim");
    gallery.Save("claimed", 3);
}

/// Every page of every template, finished, in place of the one on show.
void TourPages(Gallery& gallery) {
    gallery.Launch({.level = 5});
    gallery.DismissPopUps();
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    const Ref<Node> shown = environments->currentEnvironment->node;
    for (const char* page : {"street", "garden", "harbour"}) {
        shown->SetActive(false);
        const auto finished = Instantiate<EnvironmentSystems::Environment>(
            std::string("events/season_pass/pages/") + page, shown->Parent());
        for (const Ref<EnvironmentSystems::Item>& item : finished->GetAllItems()) {
            item->node->SetActive(true);
            item->ShowItem(false, false);
        }
        gallery.Save(page);
        Destroy(finished->node);
    }
    shown->SetActive(true);
}

const GalleryTour street("events-pass-street", TourStreet);
const GalleryTour calendar("events-pass-calendar", TourCalendar);
const GalleryTour pages("events-pass-pages", TourPages);

} // namespace
