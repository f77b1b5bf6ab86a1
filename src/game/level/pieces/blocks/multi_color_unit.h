#pragma once

#include "game/level/pieces/unit.h"

/// A piece that holds several coloured ones, and gives one up for each hit. Each counts for its goal.
class MultiColorUnit : public Unit, public IAffectedByNeighbour {
public:
    void Describe(Fields& fields) override;
    UnitIdentity GetUnitIdentity() const override { return UnitIdentity(unitType); }
    void Reset() override;
    void Initialize(const std::shared_ptr<GameUnit>& unit) override {}
    /// The related templates give the colours of what it holds.
    void OnPlaced(const std::vector<std::shared_ptr<GameUnit>>& related, const std::string& customData) override;

    int Lives() const { return static_cast<int>(cachedPieces.size()); }
    int Durability() const override { return Lives() + LockCount(); }
    /// Whether the reserved hits get through the locks.
    bool CanPop() const override { return Lives() > 0 && waitingDamage > LockCount(); }
    bool IsMovingToGoalListener() const override { return false; }
    void PlayPopParticle() override { PlayEffect(ObjectType::ShelfPopParticle); }
    void PlayPopSound() override;

    /// Among the first `maxIndex` pieces, or all for 0. `None` matches any colour.
    bool ContainsUnitColor(UnitColor color, int maxIndex) const { return IndexOfColor(color, maxIndex) >= 0; }
    using Unit::Pop;
    /// Lands a reserved hit, and answers whether it took a piece.
    bool Pop(UnitColor color, PopResource resource, int maxIndex);
    void NeighbourPopped(UnitColor checkColor) override;

protected:
    virtual Vec2 PiecePosition(int count, int index) const = 0;
    virtual Sprite PieceSprite(UnitColor color) const = 0;
    /// How many pieces a neighbour can reach; 0 for all.
    virtual int NeighbourReach() const = 0;
    virtual void OnPieceTaken() {}

private:
    struct MultiColorPiece {
        Ref<SpriteRenderer> spriteRenderer;
        UnitColor color;
    };

    int IndexOfColor(UnitColor color, int maxIndex) const;
    void PopPiece(int index);

    /// A slot for each piece that it can hold.
    std::vector<Ref<SpriteRenderer>> pieces;
    /// Those that are still there.
    std::vector<MultiColorPiece> cachedPieces;
};
