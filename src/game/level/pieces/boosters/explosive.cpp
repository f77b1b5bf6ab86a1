/*
 * Finds what a blast reaches and pops it. FindExposedUnits casts a circle and drops pieces that
 * are out of view or sheltered, GetHits gathers the rest in targets, and Blast later goes through
 * that set. Time may pass between the two, so PopTarget looks at each target again. Pieces with a
 * trigger of their own are only set off, which makes chains.
 */
#include "game/level/pieces/boosters/explosive.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/foundation/constants.h"
#include "game/foundation/signals.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/blocks/collision_unit.h"
#include "game/level/pieces/blocks/multi_color_unit.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit_lookup.h"

namespace {

constexpr size_t MAX_HITS = 250;
constexpr int FEW_MOVES = 5;
constexpr float CHAIN_FIRE_DELAY = 0.5f;

/// One bubble in three gets a puff of smoke, and a third of the rest get sparks.
void DecorateBubbleHit(Vec2 position) {
    constexpr int ONE_IN = 3;
    // The second draw comes only when the first fails, so sparks appear on 2/3 * 1/3 = 2/9 of the
    // bubbles.
    if (Random::Range(0, ONE_IN) == 0) {
        ObjectPoolController::Instance()->GetParticleEffect(ObjectType::BoosterTargetPopParticle_1, position);
    } else if (Random::Range(0, ONE_IN) == 1) {
        ObjectPoolController::Instance()->GetParticleEffect(ObjectType::BoosterTargetPopParticle_2, position);
    }
}

float FuseOf(const Ref<TriggerUnit>& trigger) {
    if (const Ref<Booster> booster = trigger.As<Booster>()) {
        return booster->GetPopDelay(CHAIN_FIRE_DELAY);
    }
    // Other triggers than boosters and TNT go off without a fuse.
    return trigger->unitType == UnitType::TNT ? Constants::TNT_POP_DELAY : 0;
}

/// A blast can only take the ice or the cage off a hive or a key.
bool IsImmune(const Ref<Unit>& unit) {
    return unit.Is<CollisionUnit>() && !HasAnyFlag(unit->unitState, UnitState::FrozenLocked | UnitState::Caged);
}

} // namespace

// Returns whether the target counts towards the combo score; a cancelled hit does not.
bool Explosive::PopTarget(const Ref<Unit>& target, PopResource resource) {
    if (!target) {
        return false;
    }
    // It may have left the view since it was marked, so the hit is taken back instead of staying
    // booked.
    if (!target->IsVisible()) {
        target->CancelHit(resource);
        return false;
    }
    // Such a unit is not popped from here. A hit that would be enough to pop it is cancelled.
    if (target.Is<CollisionUnit>()) {
        if (target->IsReadyToPop(resource)) {
            target->CancelHit(resource);
        }
        return false;
    }

    if (const Ref<TriggerUnit> trigger = target.As<TriggerUnit>()) {
        // This only lights the fuse, yet the target counts at once.
        trigger->Trigger(FuseOf(trigger), resource);
    } else if (const Ref<MultiColorUnit> holder = target.As<MultiColorUnit>()) {
        holder->Pop(UnitColor::None, resource, target->unitType == UnitType::RingToss ? 1 : 0);
    } else {
        target->Pop(true, resource);
    }
    return true;
}

std::vector<Ref<Unit>> Explosive::FindExposedUnits(const Sweep& sweep, float extraRadius) const {
    const float radius = sweep.radius + Constants::BOOSTER_RADIUS_THRESHOLD + extraRadius;
    std::vector<RaycastHit> hits = Physics::CircleCastAll(sweep.from, radius, sweep.direction, 2 * sweep.distance,
                                                          LevelMasks::Get().bombsTargetLayer);
    // Caps the work at 250 hits; the min keeps a shorter list from being filled up with empty
    // ones.
    hits.resize(std::min(hits.size(), MAX_HITS));
    // Asked once for the whole sweep, so that the ray per piece is cast only when some shelter is
    // near.
    const bool meetsShelter = std::ranges::any_of(
        hits, [](const RaycastHit& hit) { return hit.collider->node->Tag() == LevelTags::IMPERVIOUS; });

    // A piece met through several colliders is listed once, at its first hit.
    OrderedSet<Ref<Unit>> exposed;
    for (const RaycastHit& hit : hits) {
        const Ref<Unit> unit = Extensions::GetUnitComponent(hit.collider);
        const bool canBeHit = unit && unit != this && unit->IsTargetable() && unit->IsVisible();
        if (canBeHit && !(meetsShelter && IsBehindImperviousObject(*unit))) {
            exposed.insert(unit);
        }
    }
    return exposed.ToVector();
}

bool Explosive::IsBehindImperviousObject(const Unit& unit) const {
    const Vec2 from = unit.node->Position();
    const Vec2 way = node->Position() - from;
    // The ray stops at the explosive, so a shelter on its far side does not count.
    return bool(Physics::Raycast(from, way, Length(way), LevelMasks::Get().imperviousLayer));
}

void Explosive::GetHits(const Sweep& sweep, bool markAsChecked) {
    for (const Ref<Unit>& unit : FindExposedUnits(sweep)) {
        // The insert stands before the mark, so a piece found by a second sweep is not marked
        // twice. Without marking, the set is still filled.
        if (!IsImmune(unit) && targets.insert(unit) && markAsChecked) {
            unit->SetChecked(true, PopResourceType());
        }
    }
}

void Explosive::Blast(PopResource popArgument) {
    LevelSignals::OnCollectActionStart(node->Position(), PopResourceType());
    OnBlastStarted();
    UnitsController::Instance()->ClearTargetsList(targets, node->Position(), PopResourceType());
    if (GameZoneProfiler::Instance()->isActive) {
        UpdateProfiler(popArgument);
    }

    targetPopCount = 0;
    // Works on a copy, so changes to targets during the pops cannot upset the loop.
    for (const Ref<Unit>& target : targets.ToVector()) {
        // Only a booster's own blast puffs smoke over the bubbles; a missile or a power-up just pops them.
        if (target && target->unitType == UnitType::Bubble && target->IsVisible()) {
            DecorateBubbleHit(target->node->Position());
        }
        targetPopCount += PopTarget(target, PopResourceType()) ? 1 : 0;
    }

    // The turn is released only after each target has been dealt with; chained explosives may
    // still be burning.
    ReleaseTurn();
    DelayedCallbackCompleted();
    LevelSignals::OnCollectActionCompleted();
    GameManager::Instance()->IncreaseGameComboScore(targetPopCount);
    // Drops the references, so the next blast starts from an empty set.
    targets.clear();
}

bool Explosive::AreMovesRunningOut() {
    // True at 5 moves left, false at 6.
    return InputManager::Instance()->GetMovesLeft() <= FEW_MOVES;
}

void Explosive::UpdateProfiler(PopResource) {
    GameZoneProfiler::Instance()->RefreshRatios();
}
