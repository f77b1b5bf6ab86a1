#pragma once

#include "engine/render/sprite_renderer.h"

class Unit;

/// The two straps across a piece that is held in place.
class KinematicPin : public Component {
public:
    void Describe(Fields& fields) override;

    /// Fits the straps to the piece and attaches them to it.
    void Initialize(const Sprite& sprite, Unit& unit);
    void SetSortingLayer(int targetSortingLayerID);

private:
    Ref<SpriteRenderer> vertical;
    Ref<SpriteRenderer> horizontal;
};
