#pragma once

#include "engine/render/batch.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"

/// Turns the scene into the triangles and draw calls of one frame. It keeps its memory from frame to frame.
class FrameBuilder {
public:
    /// With `only`, what lies outside that node's tree is left out.
    DrawStats Build(const Rect& view, int textureSlots, const Node* only = nullptr);
    const Batch& Result() const { return batch; }

private:
    static constexpr int MAX_STENCIL_VALUE = 255;

    /// Sets the stencil up for an item; false when nothing of it can show.
    bool ApplyMasks(const DrawItem& item, const Rect& bounds);
    bool Reaches(const DrawItem& mask, const DrawItem& item) const;
    void WriteNeededMasks();

    DrawList list;
    Batch batch;
    Painter painter{batch};
    std::vector<Renderer*> neededMasks;
    std::vector<Renderer*> writtenMasks;
    int stencilValue = 0;
};
