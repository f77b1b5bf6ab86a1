/*
 * Flies a pooled missile along a curved path and strikes at its end. The path is laid once,
 * towards where the target was at launch, and `Steer` bends it on each update towards where the
 * target is now. If the target leaves play, the missile goes on to its last known place and bursts
 * there without a hit. With or without a target, the flight ends in `BurnOut` and lowers the
 * input's waiting count once.
 */
#include "game/level/pieces/blocks/machines/missile.h"

#include "engine/core/random.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/signals.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/explosive.h"

namespace {

constexpr float SPEED = 15;
constexpr float TAKE_OFF_RUN = 2.5f;
constexpr float GROW_SECONDS = 0.5f;
constexpr float BEYOND_VIEW = 3;

Vec2 RandomCornerOutOfView() {
    const CameraController& camera = *GameManager::Instance()->cameraController;
    const bool isRight = Random::Value() < 0.5f;
    const bool isUp = Random::Value() < 0.5f;
    // Three units outside the view on both axes: with the right edge at 5 and the top at 9, the
    // upper right corner gives (8, 12).
    return {isRight ? camera.GetCameraRightPosition().x + BEYOND_VIEW : camera.GetCameraLeftPosition().x - BEYOND_VIEW,
            isUp ? camera.GetCameraTopPosition().y + BEYOND_VIEW : camera.GetCameraBottomPosition().y - BEYOND_VIEW};
}

} // namespace

REGISTER_TYPE(Missile);

void Missile::Describe(Fields& fields) {
    fields.Required("hull", hull);
    fields.Required("exhaust", exhaust);
}

void Missile::Launch(const Node& pose, Ref<Unit> reservedTarget) {
    GameManager::Instance()->AddWaitingObjectsToFinishGame(this);
    node->SetParent(UnitsController::Instance()->effectsParent, false);
    node->SetPosition(pose.Position());
    node->SetRotation(pose.Rotation());
    Tween::Scale(node, 1, GROW_SECONDS).From(pose.LocalScale());
    hull->node->SetActive(true);
    exhaust->Play();

    target = std::move(reservedTarget);
    if (!target) {
        FlyTo(RandomCornerOutOfView()).SetEase(Ease::InCubic).FaceAlongPath().OnComplete([this] {
            BurnOut();
            InputManager::Instance()->DecreaseWaitingObjectsCount();
        });
        return;
    }
    PlaySound(SoundEffectType::MovingMissile);
    // The token tells whether the target is still in play. Once it is cancelled, the target is no
    // longer followed or hit.
    targetInPlay = target->WhileActive();
    aim = targetOrigin = target->OriginPosition();
    previousPosition = node->Position();
    // Missiles are reused, so the values left by an earlier flight have to be set anew before
    // `Steer` runs.
    runLeft = TAKE_OFF_RUN;
    runShare = 0;
    flight = FlyTo(aim).SetEase(Ease::InSine).OnUpdate([this] { Steer(); }).OnComplete([this] { Strike(); });
}

Tween Missile::FlyTo(Vec2 destination) {
    const Vec2 start = node->Position();
    // The run follows the nose: at a rotation of 90 degrees it ends 2.5 units straight above the
    // start.
    const Vec2 endOfRun = start + Rotated({TAKE_OFF_RUN, 0}, node->Rotation());
    // The speed sets the duration, so a longer path takes longer.
    return Tween::Path(node, Extensions::GetCurvedPath(start, endOfRun, destination), SPEED, PathType::CatmullRom)
        .SetSpeedBased()
        .SetId(UnitsController::KILL_BEFORE_ASYNC_POP);
}

void Missile::Steer() {
    if (!targetInPlay.IsCancelled()) {
        targetOrigin = target->OriginPosition();
    }
    const float share = flight.Elapsed() / flight.Duration();
    Vec2 position = node->Position();
    if (runLeft > 0) {
        runLeft -= Distance(position, previousPosition);
        runShare = share;
    } else {
        // The target's shift is blended in over the rest of the flight. If the run ended at a
        // share of 0.2 and the target has moved 2 units, a share of 0.6 adds half of that, 1 unit,
        // and a share of 1 adds both. That brings the missile onto the target without a jump at
        // the end of the run.
        position += (targetOrigin - aim) * InverseLerp(runShare, 1, share);
        node->SetPosition(position);
    }
    // Two equal positions give no direction, so the missile keeps its rotation.
    if (position != previousPosition) {
        node->SetRotation(AngleOf(position - previousPosition));
    }
    previousPosition = position;
}

void Missile::Strike() {
    LevelSignals::OnCollectActionStart(targetOrigin, PopResource::MissilePack);
    BurnOut();
    PlaySound(SoundEffectType::TNTPop);
    if (!targetInPlay.IsCancelled()) {
        if (target->IsVisible()) {
            ObjectPoolController::Instance()->GetParticleEffect(ObjectType::MissileTargetPopParticle, targetOrigin);
            InputManager::Instance()->inputTimer = 0;
        }
        Explosive::PopTarget(target, PopResource::MissilePack);
    }
    InputManager::Instance()->DecreaseWaitingObjectsCount();
    LevelSignals::OnCollectActionCompleted();
}

void Missile::BurnOut() {
    hull->node->SetActive(false);
    exhaust->Stop();
    // The node goes back to the pool after the longest particle life, so the trail can fade out
    // first.
    Tween::DelayedCall(this, exhaust->Settings().life.max,
                       [this] { ObjectPoolController::Instance()->ResetObject(node); })
        .SetId(UnitsController::KILL_BEFORE_ASYNC_POP)
        .SetTarget(node);
}
