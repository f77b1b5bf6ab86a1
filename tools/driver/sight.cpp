/*
 * Builds the draw list once and works out from it which nodes a player can see, front to back. The
 * searches by name, the listings and the tree dump start from that snapshot, whereas tap points
 * are asked of the live UI at the time of the call. A tap point only needs a touch to arrive; a
 * press point also needs the control there to act on it.
 */
#include "driver/sight.h"

#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_events.h"
#include "game/ui/controls/custom_button.h"

namespace {

constexpr float FAINTEST_ALPHA = 0.02f;

bool Shows(const DrawItem& item) {
    // A clear image still stands for something that can be tapped; a clear text or group does not.
    const bool isText = dynamic_cast<const Text*>(item.renderer) != nullptr;
    // With an item alpha of 0.1 and a renderer alpha of 0.1, a text comes to 0.01 and is hidden,
    // while an image counts with 0.1 and stays.
    if (item.state.alpha * (isText ? item.renderer->Alpha() : 1) < FAINTEST_ALPHA) {
        return false;
    }
    const Rect bounds = item.renderer->Bounds().Intersection(Camera::View());
    return !(item.state.clip ? bounds.Intersection(*item.state.clip) : bounds).IsEmpty();
}

// The last name must be the node's own; the others are looked for upwards, and nodes in between
// may be skipped. "SuccessPanel/Continue" thus fits a Continue at any depth below a SuccessPanel.
// Taking the nearest match loses nothing, as it leaves the most ancestors for the names still to
// be found.
bool Fits(const Node& node, std::span<const std::string> names) {
    if (node.Name() != names.back()) {
        return false;
    }
    names = names.first(names.size() - 1);
    for (const Node* above = node.ParentPointer(); above && !names.empty(); above = above->ParentPointer()) {
        if (above->Name() == names.back()) {
            names = names.first(names.size() - 1);
        }
    }
    return names.empty();
}

/// Whether the control, if the node has one, would act on a touch.
bool Hears(const Node& node) {
    const Ref<Selectable> control = node.Get<Selectable>();
    // A handler without a control has nothing that could be disabled, so it counts as hearing.
    if (!control) {
        return true;
    }
    if (!control->IsActiveAndEnabled() || !control->IsInteractable()) {
        return false;
    }
    // TakeTouches is one switch for all custom buttons; other kinds of control do not depend on
    // it.
    return !dynamic_cast<const CustomButton*>(control.Get()) || CustomButton::TakeTouches();
}

/// A touch at the point reaches the node and what reaches it acts.
bool Presses(Node& node, Vec2 point) {
    const Ref<Node> reached = UiEvents::HandlerAt(point);
    if (!reached || !Hears(*reached)) {
        return false;
    }
    if (reached->IsInside(&node)) {
        return true;
    }
    // The touch went past the node to a handler around it: a control on the way does not hear it.
    for (const Node* between = &node; between && between != reached.Get(); between = between->ParentPointer()) {
        if (between->Get<Selectable>()) {
            return false;
        }
    }
    return true;
}

} // namespace

Sight::Sight() {
    DrawList list;
    list.Build();
    // The list is walked from its end because what is drawn last lies in front.
    for (auto item = list.Items().rbegin(); item != list.Items().rend(); ++item) {
        if (Shows(*item)) {
            // The climb stops at a node that is already in the set: whichever item put it there
            // went on to add its parents as well. Each node is therefore listed once, at the place
            // of its frontmost item.
            for (Node* node = item->renderer->node.Get(); node && isShowing.insert(node).second;
                 node = node->ParentPointer()) {
                showing.push_back(node);
            }
        }
    }
}

std::vector<Ref<Node>> Sight::FindAll(const std::string& name) const {
    const std::vector<std::string> names = Strings::Split(name, '/');
    std::vector<Ref<Node>> found;
    std::ranges::copy_if(showing, std::back_inserter(found), [&](const Node* node) { return Fits(*node, names); });
    return found;
}

std::optional<Vec2> Sight::TapPointOf(Node& node) {
    // The centre is tried first, and the other spots help where something covers it. In a rect
    // from (2, 0) that is 10 wide and 4 high, {0.1, 0.5} is the point (3, 2).
    static const Vec2 SPOTS[] = {{0.5f, 0.5f}, {0.5f, 0.15f}, {0.5f, 0.85f},
                                 {0.1f, 0.5f}, {0.9f, 0.5f},  {0.03f, 0.03f}};
    const Rect rect = node.WorldRect();
    for (const Vec2 spot : SPOTS) {
        const Vec2 world = rect.min + rect.Size() * spot;
        const Vec2 point = Camera::WorldToScreen(world);
        // A spot outside the camera's view is passed over without asking for a handler.
        const Ref<Node> reached = Camera::View().Contains(world) ? UiEvents::HandlerAt(point) : nullptr;
        if (reached && (reached->IsInside(&node) || node.IsInside(reached))) {
            return point;
        }
    }
    return std::nullopt;
}

std::optional<Vec2> Sight::TapPointOf(const std::string& name) const {
    // Several nodes may fit the name. One that is covered or out of reach does not end the search;
    // the next one behind it is tried.
    for (const Ref<Node>& node : FindAll(name)) {
        if (const auto point = TapPointOf(*node)) {
            return point;
        }
    }
    return std::nullopt;
}

std::optional<Vec2> Sight::PressPointOf(Node& node) {
    const auto point = TapPointOf(node);
    // Just the first tap point is tested, so a node is judged by that spot even if another one
    // would act.
    return point && Presses(node, *point) ? point : std::nullopt;
}

std::optional<Vec2> Sight::PressPointOf(const std::string& name) const {
    for (const Ref<Node>& node : FindAll(name)) {
        if (const auto point = PressPointOf(*node)) {
            return point;
        }
    }
    return std::nullopt;
}

std::vector<Ref<Node>> Sight::TappableButtons() const {
    std::vector<Ref<Node>> buttons;
    // Reach is all that counts here, so a button that is disabled but still catches the touch is
    // listed too.
    std::ranges::copy_if(showing, std::back_inserter(buttons),
                         [](Node* node) { return node->Get<Button>() && TapPointOf(*node); });
    return buttons;
}

std::vector<std::string> Sight::TappableNames() const {
    std::vector<std::string> names;
    std::ranges::transform(TappableButtons(), std::back_inserter(names),
                           [](const Ref<Node>& node) { return node->Path(); });
    return names;
}

std::vector<std::string> Sight::Texts() const {
    std::vector<std::string> texts;
    for (const Node* node : showing) {
        if (const auto text = node->Get<Text>()) {
            texts.push_back(text->GetText());
        }
    }
    return texts;
}

std::string Sight::Tree() const {
    std::string lines;
    for (const auto& root : Scene::Roots()) {
        Describe(*root, 0, lines);
    }
    return lines;
}

void Sight::Describe(const Node& node, int depth, std::string& lines) const {
    // A node that is not showing ends its branch, and nothing is lost by it, as a showing node has
    // all its parents in the set.
    if (!isShowing.contains(&node)) {
        return;
    }
    const auto renderer = node.Get<Renderer>();
    // A renderer tells where something is drawn; the node's own rect stands in where there is
    // none.
    const Rect world = renderer ? renderer->Bounds() : node.WorldRect();
    const Rect screen{Camera::WorldToScreen(world.min), Camera::WorldToScreen(world.max)};
    // The first field pads an empty string to twice the depth, so a node at depth 3 is indented by
    // six spaces.
    lines += fmt::format("{:{}}{} ({:.0f} {:.0f}, {:.0f} x {:.0f})", "", 2 * depth, node.Name(), screen.Center().x,
                         screen.Center().y, screen.Width(), screen.Height());
    if (const auto text = node.Get<Text>()) {
        // The debug format quotes the text and escapes line breaks, which keeps each node on one
        // line.
        lines += fmt::format(" {:?}", text->GetText());
    }
    lines += '\n';
    for (const auto& child : node.ChildList()) {
        Describe(*child, depth + 1, lines);
    }
}
