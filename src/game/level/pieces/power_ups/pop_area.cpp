/*
 * Sends a rocket to a point of the field and hits the pieces in a circle around it. While the
 * power-up is ready, Aim follows the pointer, and a release over the field calls CastRay, which
 * starts the flight. The end of that flight calls Explode, where HitTargets pops the inner circle
 * and pushes the ring around it, before one check of the game's state. OnAnimationComplete hides
 * the rocket at once and its turning centre a second later.
 */
#include "game/level/pieces/power_ups/pop_area.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/services/haptics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/constants.h"
#include "game/foundation/signals.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/blast_push.h"
#include "game/level/pieces/boosters/explosive.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit_lookup.h"
#include "game/tutorials/power_ups/power_up_tutorial_system.h"

namespace {

constexpr float PUSH_RADIUS = 5;
constexpr float FLIGHT_SECONDS = 0.6f;
/// The centre goes on turning after the impact, five turns in all, until it is taken away.
constexpr float HALF_TURN_SECONDS = 0.3f;
// Ten half turns of 0.3 s last 3 s, longer than the flight of 0.6 s and the linger of 1 s
// together.
constexpr int HALF_TURNS = 10;
constexpr float LINGER_SECONDS = 1;
constexpr Vec2 ROCKET_START{0, -8};
constexpr float ROCKET_START_SCALE = 2;
constexpr float ROCKET_END_SCALE = 0.2f;
constexpr float SHAKE_STRENGTH = 0.3f;

bool IsInTutorial() {
    return PowerUpTutorials::PowerUpTutorialSystem::Instance()->IsAnyPowerUpTutorialInUse();
}

} // namespace

REGISTER_TYPE(PopArea);

void PopArea::Describe(Fields& fields) {
    PowerUp::Describe(fields);
    fields.Required("rocketOrigin", rocketOrigin);
    fields.Required("rocket", rocket);
    fields.Required("popParticle", popParticle);
    fields.Required("areaEffectParticle", areaEffectParticle);
}

int PopArea::PackCost() const {
    return Constants::EXTRA_POP_AREA_COST;
}

void PopArea::Update() {
    // The level may take the selection away from under the finger.
    if (state != PowerUpState::ReadyToUse) {
        areaEffectParticle->SetActive(false);
    }
}

void PopArea::Aim() {
    const bool isOverField = state == PowerUpState::ReadyToUse && !InputManager::Instance()->IsPointerOverUI();
    // Moved even while hidden, so that it shows up in the right place.
    areaEffectParticle->SetPosition(PointerPosition());
    // A tutorial shows no circle, since the shot there goes to the centre of the target and not to
    // the finger.
    areaEffectParticle->SetActive(isOverField && Input::TouchHeld() && !IsInTutorial());
    // A release over the interface fires nothing.
    if (isOverField && Input::TouchEnded()) {
        CastRay();
    }
}

void PopArea::CastRay() {
    Vec2 center = PointerPosition();
    // In a tutorial the shot needs a target under the pointer. Without one the method returns
    // before the start is signalled, and nothing has begun.
    if (IsInTutorial()) {
        const Ref<Node> pointed = PointedTarget(LevelMasks::Get().inputTargetLayer);
        if (!pointed) {
            return;
        }
        center = pointed->Position();
    }
    LevelSignals::OnCollectActionStart(center, PopResource::PopArea);
    // The centre is captured by value, as the explosion comes long after this method has returned.
    Fire(LaunchRocket(center).OnComplete([this, center] { Explode(center); }));
}

Tween PopArea::LaunchRocket(Vec2 center) {
    // A launch within the linger of the last one would otherwise have its rocket's centre hidden
    // in mid-flight by the old delayed call, and two turns would run on one node.
    lingering.Kill();
    Tween::KillTarget(rocketOrigin);
    rocketOrigin->SetPosition(center);
    rocketOrigin->SetRotation(0);
    rocket->SetLocalPosition(ROCKET_START);
    rocket->SetLocalScale(ROCKET_START_SCALE);
    rocket->SetActive(true);
    rocketOrigin->SetActive(true);
    Tween::Rotate(rocketOrigin, 180, HALF_TURN_SECONDS, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(HALF_TURNS, LoopType::Incremental)
        .Unscaled()
        .SetTarget(rocketOrigin);
    PlaySound(SoundEffectType::Firework);
    return Tween::Sequence(this)
        .Append(Tween::Scale(rocket, ROCKET_END_SCALE, FLIGHT_SECONDS).SetEase(Ease::InQuad))
        .Join(Tween::LocalMove(rocket, Vec2(0), FLIGHT_SECONDS).SetEase(Ease::InQuad));
}

void PopArea::Explode(Vec2 center) {
    ShakeCamera(SHAKE_STRENGTH);
    popParticle->node->SetPosition(center);
    popParticle->Play();
    HitTargets(center);
    Service<Haptics>().Impact(HapticImpact::Heavy);
    PlaySound(SoundEffectType::BombPop);

    // One check of the game's state, and not one for each listener.
    const Ref<GameManager>& game = GameManager::Instance();
    game->SetGameStateCheckActive(false);
    LevelSignals::OnCollectActionCompleted();
    game->SetGameStateCheckActive(true);
    game->CheckGameState();
}

// A piece with several colliders in the circle is found once, since the set drops repeats. Hidden
// pieces and those that cannot be targeted are left out.
OrderedSet<Ref<Unit>> PopArea::FindTargets(Vec2 center, float radius) {
    OrderedSet<Ref<Unit>> found;
    for (const Ref<Collider>& collider : Physics::OverlapCircle(center, radius, LevelMasks::Get().inputTargetLayer)) {
        const Ref<Unit> unit = Extensions::GetUnitComponent(collider);
        if (unit && unit->IsVisible() && unit->IsTargetable()) {
            found.insert(unit);
        }
    }
    return found;
}

void PopArea::HitTargets(Vec2 center) {
    OrderedSet<Ref<Unit>> targets = FindTargets(center, Constants::POP_AREA_RADIUS);
    // Both searches run before the first pop, so the ring is taken from the field as it stood at
    // the impact. The wider circle finds the targets too, and they are removed from it so that no
    // piece is both popped and pushed.
    std::vector<Ref<Unit>> neighbors = FindTargets(center, PUSH_RADIUS).ToVector();
    std::erase_if(neighbors, [&](const Ref<Unit>& unit) { return targets.contains(unit); });
    // All are marked before the first one pops. A bubble's search for its group passes over marked
    // pieces, so a search set off by one pop does not gather the other targets.
    for (const Ref<Unit>& target : targets) {
        target->SetChecked(true, PopResource::PopArea);
    }

    Deselect();
    UnitsController::Instance()->ClearTargetsList(targets, center, PopResource::PopArea);
    if (GameZoneProfiler::Instance()->isActive) {
        GameZoneProfiler::Instance()->RefreshRatios();
    }
    for (const Ref<Unit>& target : targets) {
        Explosive::PopTarget(target, PopResource::PopArea);
    }
    ApplyPopEffectToNeighbors(neighbors, center);
}

void PopArea::OnAnimationComplete() {
    ShowMainBottomBar();
    rocket->SetActive(false);
    // The handle is kept so that the next launch can cancel the call. The turn is stopped here
    // too, as it would otherwise go on with the node hidden.
    lingering = Tween::DelayedCall(this, LINGER_SECONDS, [this] {
                    Tween::KillTarget(rocketOrigin);
                    rocketOrigin->SetActive(false);
                }).Unscaled();
}
