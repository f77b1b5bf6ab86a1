/*
 * Runs the watery mode as a count of rises between two camera heights. Activate turns the span
 * into a number of steps and resets the level's state; a Rise then adds to the score and tweens
 * the camera to the matching height. The updates of that tween carry the bed, the scenery and the
 * progress bar along. New pieces get their entry points from a shuffled list of columns, built at
 * the first activation.
 */
#include "game/level/pieces/water/water_system.h"

#include "engine/core/frame_loop.h"
#include "engine/core/numbers.h"
#include "engine/physics/physics.h"
#include "engine/ui/slider.h"
#include "game/event_face/level_steps.h"
#include "game/foundation/constants.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/collections.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/visuals/water_2d.h"
#include "game/level/pieces/water/water_system_ball_cleaner.h"

namespace {

constexpr Vec2 WATER_IN_VIEW{0, -5};
constexpr float TARGET_LINE_HEIGHT = 5.5f;
constexpr float SPAWN_HALF_WIDTH = 4;
constexpr float SPAWN_RADIUS = 0.5f;
constexpr float RISE_SECONDS = 2;
/// Lets the shake of a power-up end first.
constexpr float DELAY_AFTER_POWER_UP = 0.5f;

const Ref<CameraController>& LevelCamera() {
    return GameManager::Instance()->cameraController;
}

} // namespace

REGISTER_TYPE(WaterSystem);

void WaterSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("water2D", water2D);
    fields.Required("bed", bed);
    fields.Required("targetLineTransform", targetLineTransform);
    fields.Required("progressBar", progressBar);
    fields.Required("flag", flag);
    fields("positionCheckerCount", positionCheckerCount);
    fields("marginY", marginY);
}

void WaterSystem::Activate(float startY, float endY) {
    if (spawnPositions.empty()) {
        SetXSpawnPositions();
    }
    startPositionY = startY;
    endPositionY = endY;
    score = 0;
    // At least one rise is needed, so CompleteRatio has no zero divisor. If a step were 4, a span
    // of 10 would take 3 rises.
    requiredObjectCount = std::max(Numbers::CeilToInt((endY - startY) / Constants::WATER_SYSTEM_STEP_SIZE), 1);
    targetLineTransform->SetPosition({0, endY + TARGET_LINE_HEIGHT});
    // The score has to be zero by now: after a rise the bed can't sink, and would stay at the
    // height of an earlier level.
    ShowHeight(startY);
    SnapWaterPosition();
    for (const Ref<Node>& part : {targetLineTransform, bed, water2D->node}) {
        part->SetActive(true);
    }
    water2D->Reset();
    GameManager::Instance()->gameMode = GameMode::Watery;
    // Called after the mode is set, so that whatever it runs finds the level already watery.
    if (const auto* levels = InGameEvents::LevelSteps::LevelsOfMode(GameMode::Watery)) {
        levels->onActivated();
    }
}

void WaterSystem::Deactivate() {
    for (const Ref<Node>& part : {targetLineTransform, bed, water2D->node}) {
        part->SetActive(false);
    }
    GameManager::Instance()->gameMode = GameMode::Classic;
}

void WaterSystem::SetXSpawnPositions() {
    for (int index = 0; index < positionCheckerCount; ++index) {
        // Spreads the columns evenly from -4 to 4 with both ends included, which takes a count of
        // at least 2. Eight columns stand about 1.14 apart.
        const float ratio = static_cast<float>(index) / static_cast<float>(positionCheckerCount - 1);
        spawnPositions.push_back(Lerp(-SPAWN_HALF_WIDTH, SPAWN_HALF_WIDTH, ratio));
    }
    Extensions::Shuffle(spawnPositions, 0);
}

void WaterSystem::Rise() {
    if (GameManager::Instance()->gameMode != GameMode::Watery) {
        return;
    }
    // Stops the timed pushes while the camera climbs; the end of the tween starts them again.
    water2D->cleaner->SetCheckCoroutineDelay(0);
    // The cap keeps the ratio at 1 when more rises come than are needed.
    score = std::min(score + 1, requiredObjectCount);

    const Ref<Node>& camera = LevelCamera()->node;
    Tween::KillTarget(camera);
    // The goal comes from the score and not from the camera's present height, so a rise that
    // interrupts another loses no step. With 4 rises needed, the second aims at the middle of the
    // span.
    Tween::Move(camera, {0, Lerp(startPositionY, endPositionY, CompleteRatio())}, RISE_SECONDS)
        .SetDelay(Time::Scale() == 0 ? DELAY_AFTER_POWER_UP : 0)
        .OnUpdate([this, camera] {
            LevelCamera()->AlignSceneryWithView();
            ShowHeight(camera->Position().y);
        })
        .OnComplete(
            [this] { water2D->cleaner->SetCheckCoroutineDelay(WaterSystemBallCleaner::SECONDS_BETWEEN_PUSHES); });
    water2D->MakeWave();
}

void WaterSystem::ShowHeight(float height) {
    // The bed never sinks, and so does not follow a shake of the camera.
    const bool isRising = score > 0;
    bed->SetPosition({0, isRising ? std::max(height, bed->Position().y) : height});
    // The bar follows the camera and fills gradually, while CompleteRatio jumps as soon as the
    // score does.
    progressBar->SetValue(InverseLerp(startPositionY, endPositionY, height));
}

float WaterSystem::CompleteRatio() const {
    return static_cast<float>(score) / static_cast<float>(requiredObjectCount);
}

Vec2 WaterSystem::GetSpawnPosition() {
    const float height = LevelCamera()->node->Position().y + marginY;
    // Tries each column once from checkIndex on, wrapping at the end: with 8 columns and index 6
    // the order is 6, 7, 0 and so on.
    for (size_t tried = 0; tried < spawnPositions.size(); ++tried) {
        const Vec2 point{spawnPositions[(tried + checkIndex) % spawnPositions.size()], height};
        if (Physics::OverlapCircle(point, SPAWN_RADIUS, LevelMasks::Get().unitsTargetLayer).empty()) {
            // Moves one on from where this search started, not from the column it found. A search
            // from 2 that ends at 4 is followed by one from 3.
            checkIndex = (checkIndex + 1) % spawnPositions.size();
            return point;
        }
    }
    QZDebugger::LogError("No Available Position");
    // With every column blocked, the middle is returned without a check, so the caller still gets
    // a point.
    return {0, height};
}

void WaterSystem::SetWaterAnimation(float distance, float duration, float delay) {
    SnapWaterPosition();
    // A distance of 3 starts the water at -8, from where it climbs to -5.
    water2D->node->SetLocalPosition(WATER_IN_VIEW - Vec2(0, distance));
    Tween::LocalMoveY(water2D, WATER_IN_VIEW.y, duration).SetEase(Ease::InOutSine).SetDelay(delay);
}

void WaterSystem::SnapWaterPosition() {
    Tween::KillTarget(water2D->node);
    water2D->node->SetLocalPosition(WATER_IN_VIEW);
}
