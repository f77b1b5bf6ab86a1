/*
 * Places a sprite around its node by pivot and size, and paints it simple, sliced or tiled. Flips
 * are left out of the rectangle and applied as a transform, both to the bounds and to the
 * painting, so the two agree.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/assets/shorthand.h"
#include "engine/core/fields.h"

REGISTER_TYPE(SpriteRenderer);
REGISTER_SHORTHAND("sprite", SpriteRenderer, "sprite");
REGISTER_RENDERER_SHORTHANDS(SpriteRenderer);

void SpriteRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", sprite);
    fields("drawMode", drawMode);
    fields("size", size);
    fields("flipX", flipX);
    fields("flipY", flipY);
}

Rect SpriteRenderer::UnflippedRect() const {
    const Vec2 drawnSize = Size();
    // A size of (4, 2) with a pivot of (0.25, 0) spans x from -1 to 3 and y from 0 to 2; flipped
    // in x, it spans -3 to 1.
    return {-drawnSize * sprite.Pivot(), drawnSize * (1.0f - sprite.Pivot())};
}

Affine SpriteRenderer::Flip() const {
    return {.xAxis = {flipX ? -1 : 1, 0}, .yAxis = {0, flipY ? -1 : 1}};
}

Rect SpriteRenderer::LocalBounds() const {
    return flipX || flipY ? Flip().Apply(UnflippedRect()) : UnflippedRect();
}

void SpriteRenderer::Paint(Painter& painter) {
    if (!sprite) {
        return;
    }
    if (flipX || flipY) {
        // The flip acts first, in the node's own space, so the sprite mirrors about its pivot.
        painter.SetTransform(node->LocalToWorld() * Flip());
    }
    switch (drawMode) {
    case SpriteDrawMode::Simple:
        painter.DrawSprite(sprite, UnflippedRect());
        break;
    case SpriteDrawMode::Sliced:
        painter.DrawSliced(sprite, UnflippedRect(), 1 / CANVAS_UNITS_PER_WORLD_UNIT);
        break;
    case SpriteDrawMode::Tiled:
        painter.DrawTiled(sprite, UnflippedRect(), 1 / CANVAS_UNITS_PER_WORLD_UNIT);
        break;
    }
}
