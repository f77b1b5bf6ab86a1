/*
 * Walks the sorted draw list once per frame, skips what cannot show and has the painter add the
 * rest to the batch. Masks that affect an item are gathered first and, if they differ from those
 * last written, painted into the stencil under a new value that the item is then tested against.
 * Successive masked items that need the same masks thus share one write.
 */
#include "engine/render/frame_builder.h"

#include "engine/render/sprite_mask.h"

namespace {

// The root counts as under itself, and a null node lies under nothing.
bool LiesUnder(const Node* node, const Node* root) {
    for (; node; node = node->Parent().Get()) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

} // namespace

DrawStats FrameBuilder::Build(const Rect& view, int textureSlots, const Node* only) {
    list.Build();
    batch.Clear(textureSlots);
    // Cleared with the batch: a list kept from the last frame could match the first masked item,
    // whose masks would then be missing from this batch.
    writtenMasks.clear();
    stencilValue = 0;

    DrawStats stats;
    for (const DrawItem& item : list.Items()) {
        Renderer& renderer = *item.renderer;
        const Rect visible = item.state.clip ? view.Intersection(*item.state.clip) : view;
        if (renderer.Alpha() <= 0 || item.state.alpha <= 0 || visible.IsEmpty() ||
            (only && !LiesUnder(renderer.node.Get(), only))) {
            continue;
        }
        Guarded(&renderer, [&] {
            const Rect bounds = renderer.Bounds();
            if (visible.Overlaps(bounds) && ApplyMasks(item, bounds)) {
                painter.Paint(renderer, item.state);
                ++stats.renderers;
            }
        });
    }
    batch.Finish();
    stats.drawCalls = static_cast<int>(batch.Calls().size());
    stats.triangles = static_cast<int>(batch.Indices().size() / 3);
    return stats;
}

bool FrameBuilder::ApplyMasks(const DrawItem& item, const Rect& bounds) {
    MaskInteraction interaction = item.renderer->GetMaskInteraction();
    const bool isStenciled = item.state.stencil && item.state.stencil != item.renderer;
    if (interaction == MaskInteraction::None && !isStenciled) {
        // Neither masked nor under an image mask, as nearly everything is.
        batch.SetStencil(StencilMode::Off);
        return true;
    }
    neededMasks.clear();
    if (interaction != MaskInteraction::None) {
        for (const DrawItem& mask : list.Masks()) {
            if (Reaches(mask, item) && mask.renderer->Bounds().Overlaps(bounds)) {
                neededMasks.push_back(mask.renderer);
            }
        }
    } else if (isStenciled) {
        neededMasks.push_back(item.state.stencil);
        interaction = MaskInteraction::VisibleInsideMask;
    }

    const bool showsInside = interaction == MaskInteraction::VisibleInsideMask;
    // With no mask in reach, an item that shows only inside one is skipped, and one that shows
    // outside is drawn untested.
    if (neededMasks.empty()) {
        batch.SetStencil(StencilMode::Off);
        return !showsInside;
    }
    if (neededMasks != writtenMasks) {
        WriteNeededMasks();
    }
    batch.SetStencil(showsInside ? StencilMode::Inside : StencilMode::Outside, stencilValue);
    return true;
}

bool FrameBuilder::Reaches(const DrawItem& mask, const DrawItem& item) const {
    // Seen from the mask's group, an item in a nested group is sorted where that group is.
    SortKey key = item.renderer->Key();
    // For an item in group 5, nested in group 2, a mask in group 2 is compared with the key of
    // group 5's component. Arriving at the global group first means that the mask's group does not
    // enclose the item.
    for (int group = item.group; group != mask.group; group = list.Group(group).parent) {
        if (group == DrawList::GLOBAL) {
            return false;
        }
        key = list.Group(group).component->Key();
    }
    return static_cast<const SpriteMask*>(mask.renderer)->Reaches(key);
}

void FrameBuilder::WriteNeededMasks() {
    // Runs from 1 to 255, then 255 % 255 + 1 gives 1 again, so 0 is never used for a write.
    stencilValue = stencilValue % MAX_STENCIL_VALUE + 1;
    batch.SetStencil(StencilMode::Write, stencilValue);
    for (Renderer* mask : neededMasks) {
        painter.Paint(*mask, {});
    }
    writtenMasks = neededMasks;
}
