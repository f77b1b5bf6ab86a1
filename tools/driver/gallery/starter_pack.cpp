#include "driver/gallery.h"
#include "driver/sight.h"

namespace {

/// A player past level 47 who has never paid meets the pack after a level, and then in the store.
void TourStarterPack(Gallery& gallery) {
    gallery.Launch({.level = 48});
    gallery.DismissPopUps();
    gallery.LoseAndGoHome();
    // Other pop-ups of the menu may come first.
    for (int looks = 0; looks < 20 && !gallery.IsVisible("StarterPackPanel"); ++looks) {
        gallery.WaitSeconds(1);
        if (const auto close = Sight().TapPointOf("Close"); close && !gallery.IsVisible("StarterPackPanel")) {
            gallery.TapAt(*close);
        }
    }
    gallery.WaitFor("StarterPackPanel/Pack/Buy");
    gallery.Save("panel", 1);
    gallery.Tap("StarterPackPanel/Close");
    gallery.Save("menu-button");
    gallery.Tap("StoreTab");
    gallery.Tap("BundlesButton");
    gallery.Save("store-tile", 1);
}

const GalleryTour starterPack("shop-starter-pack", TourStarterPack);

} // namespace
