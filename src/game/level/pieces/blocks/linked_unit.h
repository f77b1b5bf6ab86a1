#pragma once

#include "game/level/pieces/block.h"
#include "game/level/pieces/blocks/linked_unit_piece.h"

/// A block that is a rope of hinged links between two anchors. It has no body of its own, and takes no locks.
class LinkedUnit : public Block {
public:
    void Describe(Fields& fields) override;
    void InitializeUnitState(UnitState targetUnitState) override {}
    /// Its middle, or else the first link that the foreground does not hide.
    Vec2 OriginPosition() const override;
    bool IsVisible() const override;

    /// An inactive one hangs still.
    void SetRigidbodyState(bool isActive);
    Vec2 FirstPiecePosition() const { return firstPiece->node->Position(); }
    Vec2 LastPiecePosition() const { return lastPiece->node->Position(); }
    /// Walks along the rope for as long as that leads nearer. Empty for a rope that has not been laid.
    Ref<LinkedUnitPiece> GetNearestPiece(Vec2 targetPosition) const;

protected:
    std::span<const Ref<LinkedUnitPiece>> Links() const;

    Ref<LinkedUnitPiece> firstPiece;
    Ref<LinkedUnitPiece> lastPiece;
    /// The first anchor, the links and the last anchor.
    std::vector<Ref<LinkedUnitPiece>> pieces;
    bool isLastPieceKinematic = true;
};
