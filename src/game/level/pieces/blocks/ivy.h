#pragma once

#include "game/level/pieces/blocks/linked_unit.h"

struct LinkedUnitData;

/// A vine across the field, which loses leaves with each hit anywhere along it.
class Ivy : public LinkedUnit, public IAffectedByNeighbour {
public:
    void Reset() override;
    /// Lays the vine out along its `LinkedUnitData`.
    void ParseCustomData(const std::string& customData) override;
    using LinkedUnit::SetLives;
    void SetLives(const std::shared_ptr<GameUnit>& gameUnit) override;
    void SetSortingLayer(std::string_view layerName) override {}

    void NeighbourPopped(UnitColor) override { TakeTouchHit(); }
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

private:
    void CreatePieces(const LinkedUnitData& data);
    static Ref<LinkedUnitPiece> TakeLink();
    void AddPiece(const Ref<LinkedUnitPiece>& piece, Vec2 position, Vec2 direction);
    void ReleasePieces();

    Sprite currentPieceSprite;
};
