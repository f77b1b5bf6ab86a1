#pragma once

#include "engine/render/draw_list.h"

/// Cuts its subtree, and the touches on it, to its node's rectangle, which it takes to be upright.
class RectClip : public DrawModifier {
public:
    void Modify(DrawState& state) override { state.ClipTo(node->WorldRect()); }
};

/// Shows its subtree only within the shape of the image on its node, as for a round portrait. Touches are cut to the
/// rectangle. It costs extra draw calls: where the shape is a rectangle, use `RectClip`.
class ImageMask : public RectClip {
public:
    void Modify(DrawState& state) override;
};
