#pragma once

#include "engine/render/sprite_renderer.h"

/// An unseen shape, the more opaque half of its sprite, that shows or hides the renderers with a `MaskInteraction`.
/// Inside a sorting group it reaches only that group. A range narrows it to what is sorted above its back and up to its
/// front; an end that is not set is open.
class SpriteMask : public SpriteRenderer {
public:
    SpriteMask() : SpriteRenderer(Role::Mask) {}

    void Describe(Fields& fields) override;

    void SetFrontSortingLayer(std::string_view name) { frontLayer.id = SortingLayers::IdOf(name); }
    void SetFrontSortingLayerId(int id) { frontLayer.id = id; }
    void SetFrontSortingOrder(int order) { frontOrder = order; }
    void SetBackSortingLayer(std::string_view name) { backLayer.id = SortingLayers::IdOf(name); }
    void SetBackSortingLayerId(int id) { backLayer.id = id; }
    void SetBackSortingOrder(int order) { backOrder = order; }

    bool Reaches(SortKey key) const;

private:
    SortingLayerField frontLayer;
    int frontOrder = 0;
    SortingLayerField backLayer;
    int backOrder = 0;
};
