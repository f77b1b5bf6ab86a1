#pragma once

#include "engine/render/renderer.h"

/// A sprite, or without one a plain colour, over its node's rectangle. A node without a size takes the sprite's.
class Image : public Renderer {
public:
    /// `Auto` is sliced when the sprite has a border, and simple otherwise.
    NAMED_MEMBER_ENUM(Type, Auto, Simple, Sliced, Tiled, Filled);

    void Describe(Fields& fields) override;

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value);
    /// Shown in place of the sprite until it is set to the empty one.
    void SetOverrideSprite(Sprite value) { overrideSprite = std::move(value); }
    const Sprite& ShownSprite() const { return overrideSprite ? overrideSprite : sprite; }
    void SetNativeSize();
    /// The same, but only for a node without a size. Waking does it.
    void AdoptSpriteSize();

    Type GetType() const;
    void SetType(Type value) { type = value; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    /// From 0 to 1. Setting it makes an `Auto` image a filled one.
    float FillAmount() const { return fill.amount; }
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod method) { fill.method = method; }
    void SetFillOrigin(FillOrigin origin) { fill.origin = origin; }
    void SetFillClockwise(bool clockwise) { fill.clockwise = clockwise; }

    /// Whether it catches touches, which it does even when it is transparent.
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    void Paint(Painter& painter) override;
    PaintedMesh* KeptMesh() override;

protected:
    void Awake() override;

private:
    /// What the picture is painted from, besides the renderer's place and colour.
    struct Look {
        Sprite sprite;
        Type type = Type::Auto;
        Rect rect;
        Fill fill;
        float borderScale = 1;
        bool fillCenter = true;
        bool preserveAspect = false;
    };

    Rect PictureRect() const;
    bool LooksAsPainted() const;

    Sprite sprite;
    Sprite overrideSprite;
    Type type = Type::Auto;
    Fill fill;
    /// Scales the borders of a sliced image and the tiles of a tiled one.
    float borderScale = 1;
    bool fillCenter = true;
    bool preserveAspect = false;
    bool raycastTarget = true;
    /// Most pictures of a screen stay as they are for many frames.
    Look painted;
    PaintedMesh paintedMesh;
};
