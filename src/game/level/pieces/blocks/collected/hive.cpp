/*
 * Pops a hive when it reaches the ground and then has the game state checked. Its score update
 * either flies it through the center to the goal, with a swell, bees and sound on the way, or
 * falls back to the plain update of Unit.
 */
#include "game/level/pieces/blocks/collected/hive.h"

#include "engine/animation/tween.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/content/goals/goal_listener.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/units_controller.h"

REGISTER_TYPE(Hive);

namespace {

constexpr float FLIGHT_SECONDS_PER_UNIT = 0.075f;
/// The hive is in a canvas when it swells.
constexpr Vec2 PUNCH(0.45f * CANVAS_UNITS_PER_WORLD_UNIT);
constexpr float PUNCH_SECONDS = 0.35f;

} // namespace

void Hive::SetStyle(UnitStyle value) {
    style = value;
    Template()->SetStyle(this);
}

void Hive::OnCollision() {
    Pop(false, PopResource::Unknown);
    GameManager::Instance()->CheckGameState();
}

void Hive::UpdateScore(const Ref<GoalListener>& listener, bool moveToGoalListener) {
    ClaimPriorScore(*listener);
    if (moveToGoalListener && UnitsController::Instance()->CanBeAnimatedBeforeMoveToGoalListener(this)) {
        // The flight does not go through Unit::UpdateScore, so the goal has to be updated here.
        listener->goal->UpdateScore(false);
        const float distance = Distance(GameManager::Instance()->cameraController->node->Position(), node->Position());
        // The flight time grows with the distance from the camera: 4 units take 0.3 seconds.
        listener->MoveThroughCenter(this, distance * FLIGHT_SECONDS_PER_UNIT, [this] { PunchAnimation(); });
    } else {
        node->SetRotation(0);
        Unit::UpdateScore(listener, moveToGoalListener);
    }
}

void Hive::PunchAnimation() {
    PlaySound(SoundEffectType::HiveBees);
    Tween::PunchScale(node, PUNCH, PUNCH_SECONDS, 1);
    PlayPopParticle();
}

void Hive::PlayPopParticle() {
    PlayEffect(ObjectType::HiveBeeParticle);
}

void Hive::PlayPopSound() {
    PlaySound(SoundEffectType::HiveDrop);
}
