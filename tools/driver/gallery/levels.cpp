/*
 * Visits the levels in number order and saves each of their zones with the camera set on it. The
 * walk ends at the first number without a scene, so levels after a gap would not be visited.
 */
#include "driver/gallery.h"
#include "engine/assets/scene_loader.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"

namespace {

constexpr float SETTLE_SECONDS = 4;

/// Later zones are shown as they wait, before anything has fallen into them.
void TourLevels(Gallery& gallery) {
    for (int level = 1; SceneLoader::Exists(fmt::format("Level-{}", level)); ++level) {
        gallery.Launch({.level = level});
        gallery.EnterLevel();
        gallery.WaitSeconds(SETTLE_SECONDS);
        int zoneNumber = 0;
        for (const Ref<GameZone>& zone : LevelManager::Instance()->levelGenerator->gameZones) {
            GameManager::Instance()->cameraController->SnapCameraPosition(zone->node->Position());
            // Zones count from 1 within a level, so the second zone of level 7 is saved as 007-2.
            // The camera has jumped rather than moved, so a single frame is enough.
            gallery.Save(fmt::format("{:03}-{}", level, ++zoneNumber), Driver::FRAME_SECONDS);
        }
    }
}

const GalleryTour tour("levels", TourLevels);

} // namespace
