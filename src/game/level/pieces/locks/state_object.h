#pragma once

#include "engine/render/sprite_renderer.h"

class Unit;

/// The overlay of a lock layer, as a child of the piece that it holds.
class StateObject : public Component {
public:
    void Describe(Fields& fields) override;

    /// Takes the size of the piece's collider.
    virtual void FitTo(Unit& unit) = 0;

    /// Lifts it above a piece that is drawn higher than the others.
    void SetSortingOrderMargin(int value);
    virtual void SetDefaultSortingLayer();
    void SetSortingLayer(std::string_view sortingLayer) { spriteRenderer->SetSortingLayer(sortingLayer); }

    Ref<SpriteRenderer> spriteRenderer;

protected:
    void Awake() override { SetDefaultSortingLayer(); }
    void OnDisable() override { SetDefaultSortingLayer(); }
    /// Gives the overlay's own box the piece's size and switches the piece's collider off.
    void ReplaceColliderOf(Unit& unit);

private:
    std::string defaultSortingLayerName = "Unit";
    int defaultSortingOrder = 0;
    int sortingOrderMargin = 0;
};

/// A block of ice around the piece.
class FrozenStateObject : public StateObject {
public:
    void FitTo(Unit& unit) override;
};

/// A chain across the piece, which keeps its own collider.
class ChainLockedStateObject : public StateObject {
public:
    void FitTo(Unit& unit) override;
};

/// A cage with as many bars as the piece is wide.
class CageStateObject : public StateObject {
public:
    struct SizeValues {
        Vec2 spriteSize;
        int spriteTileMultiplier = 0;
        float spriteScaleRatio = 1;
    };

    void FitTo(Unit& unit) override;
    /// The size by which the cage's burst goes: the width snaps to whole bars.
    static SizeValues GetSpriteSizeValues(Vec2 extents);
};
