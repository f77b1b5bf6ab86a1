#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/ui_events.h"

namespace {

/// A place in the order of drawing: that of the sorted canvas, then the tree order inside it.
struct Depth {
    SortKey key;
    int canvas = 0;
    int sequence = 0;

    auto operator<=>(const Depth&) const = default;
};

/// What the nodes above decide for a node.
struct Context {
    Depth depth;
    bool isInCanvas = false;
    bool canvasCatches = true;
    bool groupsBlock = true;
    bool isClipped = false;
};

/// The components of a node that decide for its subtree. Each is the first of its kind on the node, as `Node::Get`
/// finds it, and is left out when it is not live.
struct Deciders {
    const Canvas* canvas = nullptr;
    const CanvasGroup* group = nullptr;
    const RectClip* clip = nullptr;
};

template <class T>
void Find(const T*& found, bool& isSeen, Component& component) {
    if (!isSeen) {
        found = dynamic_cast<const T*>(&component);
        isSeen = found != nullptr;
        found = isSeen && component.IsActiveAndEnabled() ? found : nullptr;
    }
}

/// In one pass over the components. A canvas sorts and the other two modify what is drawn, so only the components
/// with those roles need a cast: the walk meets every node on each touch.
Deciders DecidersOf(const Node& node) {
    Deciders deciders;
    bool isCanvasSeen = false;
    bool isGroupSeen = false;
    bool isClipSeen = false;
    for (const auto& component : node.ComponentList()) {
        const DrawElement* element = component->AsDrawElement();
        if (!element) {
            continue;
        }
        if (element->DrawRole() == DrawElement::Role::Group) {
            Find(deciders.canvas, isCanvasSeen, *component);
        } else if (element->DrawRole() == DrawElement::Role::Modifier) {
            Find(deciders.group, isGroupSeen, *component);
            Find(deciders.clip, isClipSeen, *component);
        }
    }
    return deciders;
}

bool HandlesPointer(const std::shared_ptr<Component>& component) {
    return AsHandler<PointerHandler>(*component) != nullptr;
}

bool Covers(const Node& node, Vec2 worldPoint) {
    const Rect bounds = node.WorldRect();
    return !bounds.IsEmpty() && bounds.Contains(worldPoint) &&
           node.LocalRect().Contains(node.InverseTransformPoint(worldPoint));
}

/// Walks the tree and not the draw list, as a handler without an image is drawn nowhere and still has its depth.
template <class Report>
class HitWalk {
public:
    HitWalk(Vec2 screenPoint, Report report) : point(Camera::ScreenToWorld(screenPoint)), report(report) {}

    void Run() {
        for (const auto& root : Scene::Roots()) {
            Visit(*root, {});
        }
    }

private:
    void Visit(Node& node, Context context) {
        if (!node.IsActiveSelf()) {
            return;
        }
        context.depth.sequence = ++sequence;
        const Deciders deciders = DecidersOf(node);
        EnterCanvas(deciders.canvas, context);
        if (const CanvasGroup* group = deciders.group) {
            context.groupsBlock = group->BlocksRaycasts() && (context.groupsBlock || group->IgnoresParentGroups());
        }
        if (context.isInCanvas) {
            context.isClipped |= deciders.clip && !node.WorldRect().Contains(point);
            if (context.canvasCatches && context.groupsBlock && !context.isClipped && Covers(node, point)) {
                Test(node, context.depth);
            }
        }
        for (const auto& child : node.ChildList()) {
            Visit(*child, context);
        }
    }

    void EnterCanvas(const Canvas* canvas, Context& context) const {
        if (!canvas) {
            return;
        }
        if (!context.isInCanvas || canvas->OverridesSorting()) {
            context.depth = {canvas->Key(), sequence, sequence};
            context.isClipped = false;
        }
        context.isInCanvas = true;
        context.canvasCatches &= canvas->CatchesTouches();
    }

    void Test(Node& node, Depth depth) {
        const Ref<Image> image = node.Get<Image>();
        if (image && image->HasSortingLayer()) {
            depth = {image->Key(), sequence, sequence};
        }
        if (image ? image->IsEnabled() && image->IsRaycastTarget()
                  : std::ranges::any_of(node.ComponentList(), HandlesPointer)) {
            report(node, depth);
        }
    }

    Vec2 point;
    Report report;
    int sequence = 0;
};

} // namespace

Ref<Node> UiEvents::Raycast(Vec2 point) {
    Ref<Node> top;
    Depth topDepth;
    HitWalk(point, [&](Node& node, Depth depth) {
        if (!top || depth > topDepth) {
            top = &node;
            topDepth = depth;
        }
    }).Run();
    return top;
}

std::vector<Ref<Node>> UiEvents::RaycastAll(Vec2 point) {
    std::map<Depth, Ref<Node>, std::greater<>> hits;
    HitWalk(point, [&](Node& node, Depth depth) { hits[depth] = &node; }).Run();
    std::vector<Ref<Node>> nodes;
    for (const auto& [depth, node] : hits) {
        nodes.push_back(node);
    }
    return nodes;
}
