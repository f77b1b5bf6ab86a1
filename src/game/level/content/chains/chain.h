#pragma once

#include "engine/physics/body.h"
#include "game/level/content/records/chain_records.h"
#include "game/level/loop/pools/object_type.h"

class Collider;
class HingeJoint;
class SpriteRenderer;

struct ChainPools {
    ObjectType piece;
    ObjectType popParticle;
};

ChainPools PoolsOf(ChainType type);

/// One link of a chain, or one of its two ends. A unit may ride on it.
class ChainPiece : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const ChainPartData& data, ChainType chainType);
    void LinkWithUnit(Ref<Unit> unit) { linkedUnit = std::move(unit); }
    /// Gives the riding unit its own body back.
    void UnlinkWithUnit();
    void SetRigidbodyState(BodyType bodyType) { chainRigidbody->SetType(bodyType); }
    void ExplodePiece();

    Ref<Unit> linkedUnit;
    bool isPivot = false;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Body> chainRigidbody;
    Ref<Collider> collider;
    Ref<HingeJoint> hinge;

private:
    Ref<Unit> GetLinkedUnit(const StaticObjectData& data, const ChainPartData& chainPartData);

    ChainType type = ChainType::Default;
};

/// A string of hinged pieces between two ends. It breaks when its padlock opens or its last pivot unit pops.
class Chain : public Component {
public:
    void Describe(Fields& fields) override;

    /// From the first end to the last.
    void SetPieces(std::vector<Ref<ChainPiece>> chainPieces);
    /// An inactive chain hangs still.
    void SetRigidbodyState(bool isActive);
    void CacheLastPieceRigidbodyState(bool isKinematic) { isLastPieceKinematic = isKinematic; }
    void SetFirstAndLastChainRendererState(bool isActive);

    void Unlock();
    /// Draws the pieces into a point of the world.
    void PullBack(Vec2 targetPos);
    bool IsAllPivotUnitsPop() const { return pivotUnits.empty(); }

    Ref<ChainPiece> firstChain;
    Ref<ChainPiece> lastChain;

protected:
    void OnDisable() override;

private:
    void Reset();
    void CheckRelatedUnits();
    void CheckChainState(Ref<Unit> popUnit);

    std::vector<Ref<ChainPiece>> pieces;
    std::vector<Ref<Unit>> pivotUnits;
    bool isLastPieceKinematic = false;
};
