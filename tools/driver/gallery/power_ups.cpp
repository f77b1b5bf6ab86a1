/*
 * Pictures the power-ups of a level and the rising of its water. TourPowerUps selects each one in
 * the bottom bar, fires it at the same spot and saves it selected, fired, landed and after;
 * TourWater enters a watery level and raises the water directly.
 */
#include "driver/gallery.h"
#include "engine/animation/tween.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/water/water_system.h"

namespace {

Ref<Node> CameraNode() {
    return GameManager::Instance()->cameraController->node;
}

void TourPowerUps(Gallery& gallery) {
    gallery.Launch({.level = 14});
    gallery.EnterLevel();
    gallery.Save("bar", 3);

    for (const std::string name : {"PopOne", "PopArea", "Shuffle"}) {
        gallery.Tap("BottomBar/" + name);
        gallery.Save(name + "-selected", 0.5f);
        gallery.TapWorld({-1, -3});
        gallery.Save(name + "-fired", 0.4f);
        // A shuffle doesn't go through the camera waits below, so its landing is timed instead.
        if (name == "Shuffle") {
            gallery.Save(name + "-landed", 0.27f);
        } else {
            // A hammer or a rocket shakes the camera, and the HUD with it, for a fifth of a second as it lands:
            // the picture waits the shake out.
            gallery.WaitUntilTrue("the landing's shake", [] { return Tween::IsTweening(CameraNode()); });
            // Needs the wait before it: until the hit lands nothing is tweening, and this one
            // would end at once.
            gallery.WaitUntilTrue("the shake to settle", [] { return !Tween::IsTweening(CameraNode()); });
            gallery.Save(name + "-landed", 0);
        }
        gallery.Save(name + "-after", 2);
    }
}

void TourWater(Gallery& gallery) {
    gallery.Launch({.level = 14});
    gallery.EnterScene("WateryLevel-1");
    gallery.WaitUntilPlaying();
    gallery.Save("start", 4);
    for (int rise = 1; rise <= 3; ++rise) {
        // Two rises for each picture, six in all.
        WaterSystem::Instance()->Rise();
        WaterSystem::Instance()->Rise();
        gallery.Save(fmt::format("rise-{}", rise), 2.5f);
    }
}

const GalleryTour powerUpTour("power-ups", TourPowerUps);
const GalleryTour waterTour("water", TourWater);

} // namespace
