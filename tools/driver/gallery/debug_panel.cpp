/*
 * Opens the developer's panel from the menu at level 40 and saves the eight tabs listed, then the
 * mediation screen reached through the Ads tab. Both screens are closed before a level is entered,
 * where the same key opens the panel again to save its Levels tab.
 */
#include "driver/gallery.h"
#include "engine/core/strings.h"

// The developer's panel exists in development builds only: `PRESET=dev tools/drive gallery` shows it.
#ifdef DEVELOPMENT_BUILD
namespace {

void TourDebugPanel(Gallery& gallery) {
    gallery.Launch({.level = 40});
    gallery.DismissPopUps();
    gallery.Save("opener");
    gallery.PressKey(KeyCode::Developer);
    for (const char* tab : {"Modules", "Items", "Levels", "Ads", "Events", "Country", "Quests", "System"}) {
        gallery.Tap(std::string("TabButtons/") + tab);
        gallery.Save(Strings::ToLower(tab), 0.3f);
    }
    gallery.Tap("TabButtons/Ads");
    gallery.Tap("Ads/Mediation");
    gallery.Save("mediation", 0.3f);
    gallery.Tap("MediationScreen/Frame/Close");
    gallery.Tap("Panel/Close");
    gallery.EnterLevel();
    gallery.PressKey(KeyCode::Developer);
    gallery.Tap("TabButtons/Levels");
    gallery.Save("levels-in-level", 0.3f);
}

const GalleryTour tour("debug-panel", TourDebugPanel);

} // namespace
#endif
