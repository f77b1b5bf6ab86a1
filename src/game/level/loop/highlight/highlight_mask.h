#pragma once

#include "engine/render/sprite_mask.h"

class Unit;

/// A drawn part of a piece that a highlight lifts.
struct HighlightableGraphics {
    void Describe(Fields& fields);
    const Sprite& GetMaskSprite() const { return customMask ? customMask : spriteRenderer->GetSprite(); }

    Ref<SpriteRenderer> spriteRenderer;
    /// Optional: another shape than the renderer's sprite.
    Sprite customMask;
};

/// A pooled mask in the shape of one part of a piece. It follows the part without becoming its child, so that no
/// sorting group of the piece confines it, and it is gone for good once the part leaves the field.
class HighlightMask : public Component {
public:
    void Describe(Fields& fields) override;

    /// The piece is empty for all parts but its first.
    void SetTarget(const HighlightableGraphics& graphics, Ref<Unit> unit);
    /// Under the shadow the mask reaches up to the interface. The layer changes only with the shadow: a new mask keeps
    /// the layer of its prefab until the shadow first comes on.
    void CheckLayerForMasking(bool shadowMaskActive);
    /// Goes back to the pool.
    void Reset();

private:
    void LateUpdate() override { Follow(); }
    void Follow();

    Ref<SpriteMask> mask;
    HighlightableGraphics part;
    CancellationToken partInPlay;
    Ref<Unit> linkedUnit;
    bool isShadowMaskActive = false;
};
