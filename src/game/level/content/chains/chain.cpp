/*
 * Runs a hanging chain in play, from its pooled pieces to its break. ChainPiece::Initialize seats
 * a unit on a piece, and SetPieces reads those seats, so it has to come later. Each pivot unit
 * reports its pop to CheckChainState, and when none is left Unlock breaks the chain. PullBack is
 * the other way out, drawing the pieces to a point instead. Both copy the piece list before Reset
 * empties it.
 */
#include "game/level/content/chains/chain.h"

#include "engine/animation/tween.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/pools/pool_object.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"

REGISTER_TYPE(ChainPiece);
REGISTER_TYPE(Chain);

namespace {

constexpr float BREAK_SOUND_DELAY = 0.25f;
constexpr float PULL_SECONDS_PER_UNIT = 0.04f;

} // namespace

ChainPools PoolsOf(ChainType type) {
    switch (type) {
    case ChainType::Impervious:
        return {ObjectType::ChainPieceImpervious, ObjectType::ChainImperviousPopParticle};
    case ChainType::Dots:
        return {ObjectType::ChainPieceDots, ObjectType::ChainDotsPopParticle};
    default:
        return {ObjectType::ChainPiece, ObjectType::ChainPopParticle};
    }
}

void ChainPiece::Describe(Fields& fields) {
    fields.Required("spriteRenderer", spriteRenderer);
    fields.Required("chainRigidbody", chainRigidbody);
    fields.Required("collider", collider);
    fields.Required("hinge", hinge);
}

void ChainPiece::Initialize(const ChainPartData& data, ChainType chainType) {
    type = chainType;
    collider->SetEnabled(true);
    // A piece from the pool may still be joined to its former neighbour; the creator joins it anew
    // after this call.
    hinge->SetConnectedBody(nullptr);
    chainRigidbody->SetKinematic(data.isKinematic);
    linkedUnit = data.staticObjectData ? GetLinkedUnit(*data.staticObjectData, data) : nullptr;
    // A pivot without a unit could never pop, so the flag needs both.
    isPivot = data.isPivot && linkedUnit;
}

Ref<Unit> ChainPiece::GetLinkedUnit(const StaticObjectData& data, const ChainPartData& chainPartData) {
    const Ref<Unit> unit = data.TakeUnit();
    unit->SetRigidbody(chainPartData.isKinematic);
    unit->node->SetParent(node);
    // From here the unit moves as a child of the piece, without a body of its own, until
    // UnlinkWithUnit restores it.
    unit->RemoveRigidbody();
    data.SetUpKind(unit);
    unit->SetSortingLayer("UnitLinkedChain");
    return unit;
}

void ChainPiece::UnlinkWithUnit() {
    // A unit that has popped may be somewhere else in the field by now.
    if (const Ref<Unit> unit = std::exchange(linkedUnit, nullptr); unit && unit->node->Parent() == node) {

        unit->FixRigidbody();
    }
}

void ChainPiece::ExplodePiece() {
    // The unit is let go before its piece returns to the pool.
    UnlinkWithUnit();
    // The end pieces belong to the chain, and go back with it.
    if (node->Get<PoolObject>()) {
        ObjectPoolController::Instance()->GetParticleEffect(PoolsOf(type).popParticle, node->Position());
        ObjectPoolController::Instance()->ResetObject(node);
    }
}

void Chain::Describe(Fields& fields) {
    fields.Required("firstChain", firstChain);
    fields.Required("lastChain", lastChain);
}

// A later pop must not reach a chain that is out of use, so the callbacks are dropped here too.
void Chain::OnDisable() {
    Reset();
}

void Chain::SetPieces(std::vector<Ref<ChainPiece>> chainPieces) {
    Reset();
    pieces = std::move(chainPieces);
    CheckRelatedUnits();
}

void Chain::Reset() {
    pieces.clear();
    for (const Ref<Unit>& unit : std::exchange(pivotUnits, {})) {
        if (unit) {
            unit->RemoveOnPopActionStart(this);
        }
    }
}

void Chain::CheckRelatedUnits() {
    for (const Ref<ChainPiece>& carrier : pieces) {
        const Ref<Unit> unit = carrier->linkedUnit;
        if (!unit) {
            continue;
        }
        // The unit ignores every piece, not just its carrier, so it cannot push against the chain
        // that it rides on.
        for (const Ref<Collider>& unitCollider : unit->node->GetAllInChildren<Collider>()) {
            for (const Ref<ChainPiece>& piece : pieces) {
                Physics::IgnoreCollision(unitCollider, piece->collider);
            }
        }
        if (carrier->isPivot) {
            pivotUnits.push_back(unit);
            unit->RegisterOnPopActionStart(this, [this](Ref<Unit> popUnit) { CheckChainState(popUnit); });
        }
    }
}

void Chain::CheckChainState(Ref<Unit> popUnit) {
    // A unit that is no longer listed has already been dealt with.
    if (std::erase(pivotUnits, popUnit) == 0) {
        return;
    }
    for (const Ref<ChainPiece>& piece : pieces) {
        if (piece->linkedUnit == popUnit) {
            piece->isPivot = false;
            piece->linkedUnit = nullptr;
        }
    }
    // The unit leaves the piece before Unlock, which sends the links back to the pool.
    popUnit->node->SetParent(UnitsController::Instance()->unitsParent);
    // With two pivots, the first pop leaves the chain hanging and the second breaks it.
    if (IsAllPivotUnitsPop()) {
        Unlock();
    }
}

void Chain::SetRigidbodyState(bool isActive) {
    for (const Ref<ChainPiece>& piece : pieces) {
        // The first end is always held while the chain is active, the last only when
        // CacheLastPieceRigidbodyState said so.
        const bool isHeld = piece == firstChain || (piece == lastChain && isLastPieceKinematic);
        const BodyType activeType = isHeld ? BodyType::Kinematic : BodyType::Dynamic;
        if (piece) {
            piece->SetRigidbodyState(isActive ? activeType : BodyType::Static);
        }
    }
}

void Chain::SetFirstAndLastChainRendererState(bool isActive) {
    firstChain->spriteRenderer->SetEnabled(isActive);
    lastChain->spriteRenderer->SetEnabled(isActive);
}

void Chain::Unlock() {
    const std::vector<Ref<ChainPiece>> broken = pieces;
    Reset();
    for (const Ref<ChainPiece>& piece : broken) {
        piece->ExplodePiece();
    }
    Tween::DelayedCall(this, BREAK_SOUND_DELAY, [] { PlaySound(SoundEffectType::ChainBreak); }).Unscaled();
    ObjectPoolController::Instance()->ResetObject(node);
}

void Chain::PullBack(Vec2 targetPos) {
    // Must come before Reset, since it walks the pieces. Static bodies leave the movement to the
    // tweens.
    SetRigidbodyState(false);
    const std::vector<Ref<ChainPiece>> pulled = pieces;
    Reset();
    float longest = 0;
    for (const Ref<ChainPiece>& piece : pulled) {
        piece->UnlinkWithUnit();
        // All pieces travel at one speed, so 5 units take 0.2 seconds. The chain itself goes back
        // after the longest trip.
        const float seconds = Distance(piece->node->Position(), targetPos) * PULL_SECONDS_PER_UNIT;
        longest = std::max(longest, seconds);
        Tween::Move(piece, targetPos, seconds).SetEase(Ease::Linear).OnComplete([piece] {
            ObjectPoolController::Instance()->ResetObject(piece);
        });
    }
    Tween::DelayedCall(this, longest, [this] { ObjectPoolController::Instance()->ResetObject(node); }).SetTarget(node);
}
