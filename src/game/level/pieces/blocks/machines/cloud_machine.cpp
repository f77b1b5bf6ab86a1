/*
 * Keeps the drawing in step with the lives: `NextTube()` is worked out from them, and the tubes
 * below that index are sunk. A hit with lives to spare sinks a tube, then takes a life, and the
 * metal rattles once the tube is in. A hit at the last life releases the clouds and goes on to the
 * base pop.
 */
#include "game/level/pieces/blocks/machines/cloud_machine.h"

#include "engine/animation/tween.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"

namespace {

constexpr float SUNK_Y = -0.63f;
constexpr float SINK_SECONDS = 0.15f;
constexpr float SINK_OVERSHOOT = 3;
constexpr float SHAKE_DEGREES = 3;
constexpr float SHAKE_BEAT = 0.03f;
constexpr float CLOUD_SPACING = 1.55f;
constexpr float RELEASE_SECONDS = 0.2f;

} // namespace

REGISTER_TYPE(CloudMachine);

void CloudMachine::Describe(Fields& fields) {
    Block::Describe(fields);
    fields.Required("gameUnitToSpawn", gameUnitToSpawn);
    fields("tubes", tubes);
    fields.Required("metalTransform", metalTransform);
}

void CloudMachine::Initialize(const std::shared_ptr<GameUnit>& unit) {
    Block::Initialize(unit);
    metalTransform->SetLocalScale(1);
    metalTransform->SetLocalRotation(0);
    // The lives must be set by now. With four tubes and 3 lives, `NextTube()` is 4 + 1 - 3 = 2, so
    // tubes 0 and 1 start sunk.
    for (int index = 0; index < std::ssize(tubes); ++index) {
        tubes[index]->SetLocalPosition({0, index < NextTube() ? SUNK_Y : 0});
    }
}

void CloudMachine::OnDisable() {
    Block::OnDisable();
    // The shake at the last life has no end of its own, so it has to be killed here.
    Tween::KillTarget(metalTransform);
    for (const Ref<Node>& tube : tubes) {
        Tween::KillTarget(tube);
    }
}

void CloudMachine::PlayPopSound() {
    PlaySound(SoundEffectType::CupCakePop2);
}

void CloudMachine::Pop(bool isParticlesNeeded, PopResource popResource) {
    if (GameManager::Instance()->IsGameFinished()) {
        CancelHit(popResource);
        return;
    }
    if (!IsReadyToPop(popResource)) {
        return;
    }
    if (lives <= 1) {
        SpawnObjects();
        OnPopActionStart();
        Unit::Pop(true, popResource);
        return;
    }
    if (isParticlesNeeded) {
        PlaySound(SoundEffectType::OpenGiftOut);
    }
    // The tube goes before the life, because `NextTube()` reads the lives and would name the
    // following tube after the decrement.
    SinkTube();
    SetLives(lives - 1);
    SetChecked(false, popResource);
}

void CloudMachine::SinkTube() {
    Tween::LocalMoveY(tubes.at(NextTube()), SUNK_Y, SINK_SECONDS)
        .SetEase(Ease::InBack, SINK_OVERSHOOT)
        .OnComplete([this] { Rattle(); });
}

void CloudMachine::Rattle() {
    Tween::KillTarget(metalTransform);
    metalTransform->SetLocalScale(1);
    // The tube has landed by now and the life is gone, so the hit that goes from 2 lives to 1
    // starts the shake.
    if (lives > 1) {
        Tween::ScaleY(metalTransform, 0.95f, 0.05f).SetLoops(2, LoopType::Yoyo);
        return;
    }
    Tween::Sequence(this)
        .Append(Tween::LocalRotate(metalTransform, SHAKE_DEGREES, SHAKE_BEAT))
        .Append(Tween::LocalRotate(metalTransform, -SHAKE_DEGREES, 2 * SHAKE_BEAT))
        .Append(Tween::LocalRotate(metalTransform, 0, SHAKE_BEAT))
        .SetLoops(Tween::ENDLESS)
        .SetTarget(metalTransform);
}

void CloudMachine::SpawnObjects() {
    for (int index = 0; index < GoalScore(); ++index) {
        // Index 0 gives (-1, 1), the upper left, index 4 the centre and index 8 (1, -1), each
        // times the spacing.
        CreateObject(CLOUD_SPACING * Vec2(index % CLOUDS_PER_SIDE - 1, 1 - index / CLOUDS_PER_SIDE));
    }
}

void CloudMachine::CreateObject(Vec2 offset) {
    const Ref<Unit> cloud = ObjectPoolController::Instance()->GetUnit(gameUnitToSpawn, node->Position());
    // The clouds start on one spot, so their colliders stay off until they have spread out.
    cloud->EnableCollider(false);
    Tween::Scale(cloud, cloud->originalScale, RELEASE_SECONDS).From(Vec2(0)).SetEase(Ease::InQuart);
    Tween::Move(cloud, node->Position() + offset, RELEASE_SECONDS).SetEase(Ease::InQuart).OnComplete([cloud] {
        cloud->EnableCollider(true);
    });
}
