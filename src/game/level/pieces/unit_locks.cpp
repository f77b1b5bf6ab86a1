/*
 * Puts lock layers on a piece and takes them off. Each layer is a bit in unitState plus an overlay
 * from the pool; AddUnitState and RemoveUnitState change the two together and run the piece's hook
 * for that layer. A landing hit goes through IsReadyToPop, which spends it on the outermost layer
 * until none is left.
 */
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/locks/cage_state_pop_animation.h"
#include "game/level/pieces/locks/state_object.h"
#include "game/level/pieces/unit.h"

#include <bit>

namespace {

constexpr UnitState LOCKS[] = {UnitState::FrozenLocked, UnitState::ChainLocked, UnitState::Caged};
constexpr UnitState LOCKS_FROM_OUTSIDE[] = {UnitState::Caged, UnitState::FrozenLocked, UnitState::ChainLocked};

} // namespace

int Unit::LockCount() const {
    // Each layer is one bit: ice and cage make 5, binary 101, so two layers and a default
    // durability of 3.
    return std::popcount(static_cast<unsigned>(unitState));
}

void Unit::InitializeUnitState(UnitState targetUnitState) {
    for (const UnitState lock : LOCKS) {
        if (HasAllFlags(targetUnitState, lock)) {
            AddUnitState(lock);
        }
    }
}

void Unit::AddUnitState(UnitState state) {
    if (!GetUnitStateItem(state)) {
        unitStateItems[state] = ObjectPoolController::Instance()->GetStateObject(state, this);
    }
    // Set before the hook, since SetCagedState reaches SetRigidbody, which leaves the pin off only
    // if the piece already counts as caged.
    unitState |= state;
    CallLockHook(state, true);
}

void Unit::RemoveUnitState(UnitState state, PopResource resource, bool withEffect) {
    // Cleared first, so that the collider test sees only what remains: with ice and cage, losing
    // the cage leaves the ice, and the collider is not switched on yet.
    unitState &= ~state;
    if (const Ref<StateObject> overlay = GetUnitStateItem(state)) {
        CallLockHook(state, false);
        // Ice and cage stand in for the piece's collider until the last of them is gone.
        if (state != UnitState::ChainLocked && !HasAnyFlag(unitState, UnitState::FrozenLocked | UnitState::Caged)) {
            EnableCollider(true);
        }
        if (withEffect) {
            PlayUnlockEffect(state);
        }
        unitStateItems.erase(state);
        ObjectPoolController::Instance()->ResetObject(overlay);
    }
    // Durability and reserved hits fall together: 3 and 3 become 2 and 2, so CanPop still holds.
    SetChecked(false, resource);
}

void Unit::CallLockHook(UnitState state, bool isActive) {
    if (state == UnitState::FrozenLocked) {
        SetFrozenState(isActive);
    } else if (state == UnitState::ChainLocked) {
        SetChainLockedState(isActive);
    } else if (state == UnitState::Caged) {
        SetCagedState(isActive);
    }
}

void Unit::PlayUnlockEffect(UnitState state) {
    if (state == UnitState::FrozenLocked) {
        PlayEffect(ObjectType::FrozenLockedStateObjectPopParticle);
        PlaySound(SoundEffectType::FrozenObject);
    } else if (state == UnitState::ChainLocked) {
        PlayEffect(ObjectType::ChainLockedStateObjectPopParticle);
        PlaySound(SoundEffectType::ChainedObject);
    } else if (state == UnitState::Caged) {
        const Ref<ParticleSystem> burst = PlayEffect(ObjectType::CageStateObjectPopParticle);
        burst->node->Get<CageStatePopAnimation>()->PlayPopAnimation(GetColliderExtents());
        PlaySound(SoundEffectType::CagedObject);
    }
}

// Not a plain question: each call on a locked piece strips one layer. A caged and chained piece
// answers false twice, and true at the third hit.
bool Unit::IsReadyToPop(PopResource resource) {
    for (const UnitState lock : LOCKS_FROM_OUTSIDE) {
        if (IsUnitStateMatch(lock)) {
            RemoveUnitState(lock, resource, true);
            return false;
        }
    }
    return true;
}

void Unit::ClearUnitState() {
    for (const UnitState lock : LOCKS) {
        if (IsUnitStateMatch(lock)) {
            RemoveUnitState(lock, PopResourceType(), false);
        }
    }
    // Runs even without layers, so a mark set without a reserved hit is cleared too.
    SetChecked(false, PopResourceType());
}

Ref<StateObject> Unit::GetUnitStateItem(UnitState state) const {
    // A reset of all pools takes an overlay away without a word to its piece.
    const Ref<StateObject> overlay = unitStateItems.ValueOr(state);
    return overlay && overlay->node->Parent() == node ? overlay : nullptr;
}

void Unit::HighlightStateObjects(bool isActive) {
    for (const auto& [state, overlay] : unitStateItems) {
        if (isActive) {
            overlay->SetSortingLayer("Particle");
        } else {
            overlay->SetDefaultSortingLayer();
        }
    }
}
