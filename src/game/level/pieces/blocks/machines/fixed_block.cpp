/*
 * Filters hits for blocks of this kind, and sizes their collider together with the lock overlays
 * on it.
 */
#include "game/level/pieces/blocks/machines/fixed_block.h"

#include "engine/physics/colliders.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/locks/state_object.h"

bool FixedBlock::AcceptsHit(PopResource popResource) {
    if (GameManager::Instance()->IsGameFinished()) {
        CancelHit(popResource);
        return false;
    }
    return IsReadyToPop(popResource);
}

void FixedBlock::SetColliderBox(Vec2 center, Vec2 size) {
    unitCollider->SetOffset(center);
    unitCollider.As<SizedCollider>()->SetSize(size);
    for (const UnitState lock : EnumValues<UnitState>()) {
        // A state without an overlay is skipped. The collider must be a `SizedCollider`, as the
        // cast above is used unchecked.
        if (const Ref<StateObject> overlay = GetUnitStateItem(lock)) {
            overlay->node->SetLocalPosition(center);
            overlay->FitTo(*this);
        }
    }
}
