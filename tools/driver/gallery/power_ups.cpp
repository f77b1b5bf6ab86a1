#include "driver/gallery.h"

namespace {

void TourPowerUps(Gallery& gallery) {
    gallery.Launch({.level = 14});
    gallery.EnterLevel();
    gallery.Save("bar", 3);

    for (const std::string name : {"PopOne", "PopArea", "Shuffle"}) {
        gallery.Tap("BottomBar/" + name);
        gallery.Save(name + "-selected", 0.5f);
        gallery.TapWorld({-1, -3});
        gallery.Save(name + "-fired", 0.4f);
        gallery.Save(name + "-landed", 0.27f);
        gallery.Save(name + "-after", 2);
    }
}

const GalleryTour tour("power-ups", TourPowerUps);

} // namespace
