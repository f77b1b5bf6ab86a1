/*
 * Swings a hammer at the one piece under the finger. A press that finds a targetable piece marks
 * it, remembers it in target and hands the swing to Fire, which stops the board. At the end of the
 * swing PopTarget takes the piece and hits it. OnAnimationComplete then runs whether the swing
 * ended or was killed, and sends the hammer back below the screen.
 */
#include "game/level/pieces/power_ups/pop_one.h"

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/services/haptics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/constants.h"
#include "game/foundation/signals.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/boosters/explosive.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit_lookup.h"

namespace {

constexpr float TRAVEL_SECONDS = 0.3f;
constexpr float SWING_SECONDS = 0.35f;
constexpr float LINGER_SECONDS = 0.15f;
constexpr float SHAKE_STRENGTH = 0.2f;

Vec2 BelowScreen() {
    constexpr Vec2 FROM_CAMERA{0, -15};
    return GameManager::Instance()->cameraController->node->Position() + FROM_CAMERA;
}

} // namespace

REGISTER_TYPE(PopOne);

void PopOne::Describe(Fields& fields) {
    PowerUp::Describe(fields);
    fields.Required("hammer", hammer);
    fields.Required("hammerAnimator", hammerAnimator);
    fields.Required("popParticle", popParticle);
}

int PopOne::PackCost() const {
    return Constants::EXTRA_POP_ONE_COST;
}

void PopOne::CastRay() {
    const Ref<Node> struck = PointedTarget(LevelMasks::Get().inputTargetLayer);
    const Ref<Unit> unit = struck ? Extensions::GetUnitComponent(struck) : nullptr;
    // Returning before Fire costs the player nothing: the power-up stays selected and no item is
    // spent.
    if (!unit || !unit->IsTargetable()) {
        return;
    }
    target = unit;
    // The token tells TakeTarget later whether the piece left play during the swing.
    targetInPlay = unit->WhileActive();
    LevelSignals::OnCollectActionStart(unit->node->Position(), PopResource::PopOne);
    unit->SetChecked(true, PopResource::PopOne);
    if (GameZoneProfiler::Instance()->isActive) {
        GameZoneProfiler::Instance()->RefreshRatios();
    }

    const Vec2 hitPosition = struck->Position();
    // Ivy is struck at the height of the touched collider, other pieces at that of their own
    // origin.
    const float height = unit->unitType == UnitType::Ivy ? hitPosition.y : unit->OriginPosition().y;
    Fire(Swing({hitPosition.x, height}).OnComplete([this, hitPosition] { PopTarget(hitPosition); }));
}

Tween PopOne::Swing(Vec2 landing) {
    // Must come before SetActive(true), because killing a hammer that is still leaving switches
    // the node off.
    leaving.Kill();
    hammer->SetActive(true);
    hammer->SetPosition({landing.x, BelowScreen().y});
    // Mirrored on the right half: landing at x = 2 gives a scale of -1, at x = 0 or -2 it stays 1.
    hammer->SetLocalScale({landing.x > 0 ? -1 : 1, 1});
    PlaySound(SoundEffectType::Hammer2);
    return Tween::Sequence(this)
        .Append(Tween::Move(hammer, landing, TRAVEL_SECONDS).SetEase(Ease::OutBack))
        .AppendCallback([this] { hammerAnimator->Play("Swing"); })
        .AppendInterval(SWING_SECONDS);
}

Ref<Unit> PopOne::TakeTarget() {
    // Emptied even if the piece is gone, so a second call returns nothing and no piece is both hit
    // and spared.
    const Ref<Unit> unit = std::exchange(target, nullptr);
    return targetInPlay.IsCancelled() ? nullptr : unit;
}

void PopOne::PopTarget(Vec2 hitPosition) {
    // Deselects at the moment of impact; the Deselect in FinishFiring then finds the state
    // Inactive and does nothing.
    Deselect();
    popParticle->node->SetPosition(hitPosition);
    popParticle->Play();

    const Ref<Unit> unit = TakeTarget();
    if (unit && unit->unitType == UnitType::TNT) {
        unit.As<TriggerUnit>()->Trigger(0, PopResource::PopOne);
    } else if (Explosive::PopTarget(unit, PopResource::PopOne) && !unit.Is<TriggerUnit>()) {
        Service<Haptics>().Impact(HapticImpact::Light);
        GameManager::Instance()->CheckGameState();
    }
    LevelSignals::OnCollectActionCompleted();
    PlaySound(SoundEffectType::Hammer1);
    ShakeCamera(SHAKE_STRENGTH);
}

void PopOne::OnAnimationComplete() {
    ShowMainBottomBar();
    // A target is left here only if the swing was killed before PopTarget ran, so its pending hit
    // is called off.
    if (const Ref<Unit> spared = TakeTarget()) {
        spared->CancelHit(PopResource::PopOne);
    }
    // In real time, like the swing: another power-up may stop the board before the hammer is out of view.
    leaving = Tween::Move(hammer, BelowScreen(), TRAVEL_SECONDS)
                  .SetEase(Ease::InBack)
                  .SetDelay(LINGER_SECONDS)
                  .Unscaled()
                  .OnStart([] { PlaySound(SoundEffectType::Hammer2); })
                  .OnKill([hammer = hammer] { hammer->SetActive(false); });
}
