/*
 * Describes a renderer's fields and tells listeners when it comes into or goes out of view. Asking
 * for the signal puts the renderer on a per-run watch list, and the visibility hook compares what
 * `IsVisible` says with the answer kept from before.
 */
#include "engine/render/renderer.h"

#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/core/per_run.h"
#include "engine/render/camera.h"

namespace {

struct Watch {
    Ref<Renderer> renderer;
    // Starts false, so a renderer already in view when first watched is reported at the next
    // check.
    bool wasVisible = false;
};

PerRun<std::vector<Watch>> watches;

void ReportVisibility() {
    std::erase_if(*watches, [](const Watch& watch) { return !watch.renderer; });
    // By index, as a handler may start to watch another renderer.
    for (std::size_t index = 0; index < watches->size(); ++index) {
        Watch& watch = (*watches)[index];
        if (watch.renderer && watch.renderer->IsVisible() != watch.wasVisible) {
            // Flipped before the handlers run, as one that adds a watch may move the entries.
            watch.wasVisible = !watch.wasVisible;
            watch.renderer->OnVisibilityChanged()(watch.wasVisible);
        }
    }
}

const FrameHook visibilityHook(Phase::Visibility, ReportVisibility);

} // namespace

void Renderer::Describe(Fields& fields) {
    Sortable::Describe(fields);
    fields("color", color);
    fields("material", material);
    fields("maskInteraction", maskInteraction);
}

bool Renderer::IsVisible() const {
    return IsActiveAndEnabled() && Camera::View().Overlaps(Bounds());
}

Signal<bool>& Renderer::OnVisibilityChanged() {
    if (std::ranges::none_of(*watches, [this](const Watch& watch) { return watch.renderer == this; })) {
        watches->push_back({this});
    }
    return visibilityChanged;
}
