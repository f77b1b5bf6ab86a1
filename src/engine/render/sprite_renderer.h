#pragma once

#include "engine/render/renderer.h"

NAMED_ENUM(SpriteDrawMode, Simple, Sliced, Tiled);

/// A sprite in the world, with its pivot on the node: 100 canvas units of art to one unit.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;

    void Describe(Fields& fields) override;

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value) { sprite = std::move(value); }
    SpriteDrawMode DrawMode() const { return drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode = mode; }
    /// The sprite's own until one is set, in any mode.
    Vec2 Size() const { return size ? *size : sprite.WorldSize(); }
    void SetSize(Vec2 value) { size = value; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool flip) { flipX = flip; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool flip) { flipY = flip; }

    Rect LocalBounds() const override;
    void Paint(Painter& painter) override;

protected:
    explicit SpriteRenderer(Role role) : Renderer(role) {}

private:
    Rect UnflippedRect() const;
    Affine Flip() const;

    Sprite sprite;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    std::optional<Vec2> size;
    bool flipX = false;
    bool flipY = false;
};
