#include "engine/ui/layout.h"

#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/core/per_run.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"

REGISTER_TYPE(LayoutElement);
REGISTER_TYPE(SizeFitter);

namespace {

struct Schedule {
    std::vector<Ref<Node>> dirty;
    /// The subtree that is being laid out, whose changes are the layout's own doing.
    Ref<Node> rebuilding;
};

PerRun<Schedule> schedule;

template <class T>
T* EnabledOn(const Node& node) {
    T* component = node.Get<T>().Get();
    return component && component->IsEnabled() ? component : nullptr;
}

/// A node's size matters to the group above it, and so on upwards.
Node* LayoutRootOf(Node& node) {
    Node* parent = node.ParentPointer();
    return parent && EnabledOn<LayoutGroup>(*parent) ? LayoutRootOf(*parent) : &node;
}

void ArrangeSubtree(Node& node, Axis axis) {
    if (SizeFitter* fitter = EnabledOn<SizeFitter>(node)) {
        fitter->Arrange(axis);
    }
    if (LayoutGroup* group = EnabledOn<LayoutGroup>(node)) {
        group->Arrange(axis);
    }
    for (std::size_t index = 0; index < node.ChildList().size(); ++index) {
        if (Node& child = *node.ChildList()[index]; child.IsActiveSelf()) {
            ArrangeSubtree(child, axis);
        }
    }
}

LayoutSize MeasureText(Text& text, Axis axis) {
    // Only a text that some layout has measured needs to report its changes.
    text.OnPreferredSizeChanged.Unsubscribe(&text);
    text.OnPreferredSizeChanged.Subscribe(&text, [node = text.node] { Layout::MarkDirty(node); });
    return {0, text.PreferredSize(axis == HORIZONTAL ? 0 : text.node->Size().x)[axis], 0};
}

LayoutSize MeasureContent(const Node& node, Axis axis) {
    if (const LayoutGroup* group = EnabledOn<LayoutGroup>(node)) {
        return group->Measure(axis);
    }
    if (Text* text = EnabledOn<Text>(node)) {
        return MeasureText(*text, axis);
    }
    const Image* image = EnabledOn<Image>(node);
    return {0, image ? image->GetSprite().Size()[axis] : 0, 0};
}

void RunFrameLayout() {
    Canvas::FollowCameras();
    Layout::RunPending();
}

const FrameHook layoutHook(Phase::Layout, RunFrameLayout);
/// For the gaps that destroyed nodes leave.
const FrameHook lateLayoutHook(Phase::Visibility, Layout::RunPending);

} // namespace

void Layout::MarkDirty(const AnyNode& node) {
    if (!node || (schedule->rebuilding && node->IsInside(schedule->rebuilding))) {
        return;
    }
    Node* root = LayoutRootOf(*node);
    const bool hasLayout = EnabledOn<LayoutGroup>(*root) || EnabledOn<SizeFitter>(*root);
    if (hasLayout && std::ranges::find(schedule->dirty, Ref(root)) == schedule->dirty.end()) {
        schedule->dirty.emplace_back(root);
    }
}

void Layout::RebuildNow(const AnyNode& node) {
    const Vec2 oldSize = node->Size();
    const Ref<Node> outer = std::exchange(schedule->rebuilding, node);
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        Guarded(node.Get(), [&] { ArrangeSubtree(*node, axis); });
    }
    schedule->rebuilding = outer;
    std::erase_if(schedule->dirty, [&](const Ref<Node>& dirty) { return !dirty || dirty->IsInside(node); });
    if (node->Size() != oldSize && LayoutRootOf(*node) != node.Get()) {
        MarkDirty(node);
    }
}

void Layout::RunPending() {
    if (schedule->rebuilding) {
        return;
    }
    // Bounded, as two layouts that resize each other must not hang the frame.
    constexpr int MOST_REBUILDS = 1000;
    for (int count = 0; count < MOST_REBUILDS && !schedule->dirty.empty(); ++count) {
        const Ref<Node> root = schedule->dirty.front();
        schedule->dirty.erase(schedule->dirty.begin());
        // An inactive one is marked again when it is switched on.
        if (root && root->IsActiveInHierarchy()) {
            RebuildNow(root);
        }
    }
}

LayoutSize Layout::Measure(const Node& node, Axis axis) {
    LayoutSize size = MeasureContent(node, axis);
    if (const LayoutElement* element = EnabledOn<LayoutElement>(node)) {
        const LayoutSize wish = element->Wish(axis);
        const auto wishOr = [](float wished, float measured) { return wished >= 0 ? wished : measured; };
        size = {wishOr(wish.min, size.min), wishOr(wish.preferred, size.preferred),
                wishOr(wish.flexible, size.flexible)};
    }
    size.preferred = std::max(size.min, size.preferred);
    return size;
}

void LayoutElement::Describe(Fields& fields) {
    LayoutComponent::Describe(fields);
    fields("ignoreLayout", ignoreLayout);
    fields("minWidth", min.x);
    fields("minHeight", min.y);
    fields("preferredWidth", preferred.x);
    fields("preferredHeight", preferred.y);
    fields("flexibleWidth", flexible.x);
    fields("flexibleHeight", flexible.y);
}

void SizeFitter::Describe(Fields& fields) {
    LayoutComponent::Describe(fields);
    fields("width", fitsWidth);
    fields("height", fitsHeight);
}

void SizeFitter::Arrange(Axis axis) {
    if (Fits(axis)) {
        Vec2 size = node->Size();
        size[axis] = Layout::Measure(*node, axis).preferred;
        node->SetSize(size);
    }
}
