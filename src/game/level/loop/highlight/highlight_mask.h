#pragma once

#include "engine/render/sprite_mask.h"

class LinkedUnitPiece;
class Unit;

/// A drawn part of a piece that a highlight lifts.
struct HighlightableGraphics {
    void Describe(Fields& fields);
    const Sprite& GetMaskSprite() const { return customMask ? customMask : spriteRenderer->GetSprite(); }

    Ref<SpriteRenderer> spriteRenderer;
    /// Optional: another shape than the renderer's sprite.
    Sprite customMask;
};

/// A pooled mask in the shape of one part of a piece.
class HighlightMask : public Component {
public:
    void Describe(Fields& fields) override;

    /// The caller places the mask. The piece is empty for all parts but its first.
    void SetTarget(const Sprite& sprite, Ref<Unit> unit);
    /// Attaches the mask to the piece, which gives it back to the pool.
    void SetTarget(const Ref<LinkedUnitPiece>& target);
    /// Under the shadow the mask reaches up to the interface.
    void CheckLayerForMasking(bool shadowMaskActive);
    /// Goes back to the pool.
    void Reset();

private:
    Ref<SpriteMask> mask;
    Ref<Unit> linkedUnit;
    Ref<LinkedUnitPiece> linkedUnitPiece;
    bool isShadowMaskActive = false;
};
