#include "driver/gallery.h"
#include "game/level/pieces/water/water_system.h"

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

void TourWater(Gallery& gallery) {
    gallery.Launch({.level = 14});
    gallery.EnterScene("WateryLevel-1");
    gallery.WaitUntilPlaying();
    gallery.Save("start", 4);
    for (int rise = 1; rise <= 3; ++rise) {
        WaterSystem::Instance()->Rise();
        WaterSystem::Instance()->Rise();
        gallery.Save(fmt::format("rise-{}", rise), 2.5f);
    }
}

const GalleryTour powerUpTour("power-ups", TourPowerUps);
const GalleryTour waterTour("water", TourWater);

} // namespace
