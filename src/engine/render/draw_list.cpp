/*
 * Turns the tree of active nodes into a flat list of renderers in drawing order, and a list of
 * masks, each with its draw state. A walk of the tree files renderers and groups as ranked entries
 * and records state changes as steps; Flatten then sorts the entries and writes them out. That
 * happens only when the tree or the sorting has changed, while the states are worked out at each
 * Build.
 */
#include "engine/render/draw_list.h"

#include "engine/scene/scene.h"

namespace {

/// Packs layer, order and place in the tree into one number that sorts as they do.
std::uint64_t RankOf(SortKey key, std::size_t place) {
    // The layer has 8 bits above the order's 32 and the place's 24, so it must lie in -128 to 127,
    // and the place below 16777216. The biases make negatives sort first: layer -1 becomes 127,
    // layer 0 becomes 128.
    constexpr int PLACE_BITS = 24;
    constexpr int ORDER_BITS = 32;
    constexpr int LAYER_BIAS = 128;
    const std::uint64_t layer = key.layer + LAYER_BIAS;
    const std::uint64_t order = std::int64_t(key.order) - std::numeric_limits<int>::min();
    return (layer << ORDER_BITS | order) << PLACE_BITS | place;
}

} // namespace

void DrawList::Build() {
    const std::pair changes{Node::DrawnTreeChanges(), Sortable::Changes()};
    if (builtAt != changes) {
        Rebuild();
        builtAt = changes;
    }
    RefreshStates();
}

void DrawList::Rebuild() {
    // The first step is the state that the roots start from.
    steps.assign(1, {0, false, nullptr});
    found.clear();
    items.clear();
    masks.clear();
    groups.assign(1, {});
    // The lists of earlier builds stay, to reuse their memory, and each is cleared when its group
    // opens.
    entries.resize(std::max<std::size_t>(entries.size(), 1));
    entries[GLOBAL].clear();
    for (const auto& root : Scene::Roots()) {
        if (root->IsActiveSelf()) {
            Visit(*root, 0, GLOBAL);
        }
    }
    Flatten(GLOBAL);
}

void DrawList::RefreshStates() {
    states.resize(steps.size());
    states[0] = {};
    // One pass is enough, as a step starts from one added before it. A resetting step keeps only
    // the alpha of that state.
    for (std::size_t index = 1; index < steps.size(); ++index) {
        const StateStep& step = steps[index];
        DrawState state = step.resets ? DrawState{.alpha = states[step.from].alpha} : states[step.from];
        if (step.modifier) {
            step.modifier->Modify(state);
        }
        states[index] = state;
    }
    for (DrawItem& item : items) {
        item.state = states[item.stateStep];
    }
    for (DrawItem& mask : masks) {
        mask.state = states[mask.stateStep];
    }
}

int DrawList::AddStep(StateStep step) {
    steps.push_back(step);
    return static_cast<int>(steps.size()) - 1;
}

// Step and group are copies, so what a node changes reaches its own elements and its children, but
// not its siblings.
void DrawList::Visit(const Node& node, int inherited, int group) {
    int step = inherited;
    bool hasMore = false;
    // The group comes first, wherever it is among the components: it decides what the others inherit.
    for (DrawElement* element : node.DrawElements()) {
        if (!element->IsActiveAndEnabled()) {
            continue;
        }
        if (element->DrawRole() == DrawElement::Role::Group) {
            auto& opened = static_cast<SortingGroup&>(*element);
            group = OpenGroup(opened, group);
            if (opened.OverridesSorting()) {
                step = AddStep({step, true, nullptr});
            }
        } else {
            hasMore = true;
        }
    }
    if (hasMore) {
        AddElements(node, step, group);
    }
    for (const auto& child : node.ChildList()) {
        if (child->IsActiveSelf()) {
            Visit(*child, step, group);
        }
    }
}

// The step goes back to Visit by reference, so that the children inherit this node's modifiers.
void DrawList::AddElements(const Node& node, int& step, int group) {
    const std::size_t firstOfNode = found.size();
    for (DrawElement* element : node.DrawElements()) {
        if (!element->IsActiveAndEnabled()) {
            continue;
        }
        switch (element->DrawRole()) {
        case DrawElement::Role::Renderer:
            AddRenderer(static_cast<Renderer&>(*element), step, group);
            break;
        case DrawElement::Role::Mask:
            // A mask takes the state as it stands, without what the modifiers after it add.
            masks.push_back({static_cast<Renderer*>(element), {}, group, step});
            break;
        case DrawElement::Role::Modifier:
            step = AddStep({step, false, static_cast<DrawModifier*>(element)});
            // A modifier also covers the renderers before it on the same node. With renderer,
            // mask, modifier in that order, the renderer gets the modifier's step and the mask
            // keeps the earlier one.
            for (DrawItem& earlier : std::span(found).subspan(firstOfNode)) {
                earlier.stateStep = step;
            }
            break;
        case DrawElement::Role::Group:
            break;
        }
    }
}

int DrawList::OpenGroup(SortingGroup& component, int around) {
    const int group = static_cast<int>(groups.size());
    // A group that overrides sorting is ranked among the global entries, however deep in other
    // groups it lies.
    const int parent = component.OverridesSorting() ? GLOBAL : around;
    groups.push_back({&component, parent});
    entries.resize(std::max(entries.size(), groups.size()));
    entries[group].clear();
    AddEntry(parent, component.Key(), group, true);
    return group;
}

void DrawList::AddRenderer(Renderer& renderer, int step, int group) {
    // In a group drawn in tree order, a renderer with its own sorting layer is ranked globally
    // instead, but its item still names the group.
    const bool leavesCanvas = renderer.HasSortingLayer() && IsInTreeOrder(group);
    AddEntry(leavesCanvas ? GLOBAL : group, renderer.Key(), static_cast<int>(found.size()), false);
    found.push_back({&renderer, {}, group, step});
}

void DrawList::AddEntry(int group, SortKey key, int index, bool isGroup) {
    // The place is the count of entries so far, so equal layers and orders keep the order of the
    // tree.
    entries[group].push_back({RankOf(key, entries[group].size()), index, isGroup});
}

bool DrawList::IsInTreeOrder(int group) const {
    return group != GLOBAL && groups[group].component->IsInTreeOrder();
}

void DrawList::Flatten(int group) {
    // Often the tree has them in their order already; a sort would go through them many times to find that out.
    if (!IsInTreeOrder(group) && !std::ranges::is_sorted(entries[group], {}, &Entry::rank)) {
        std::ranges::sort(entries[group], {}, &Entry::rank);
    }
    for (const Entry& entry : entries[group]) {
        if (entry.isGroup) {
            // The group's whole content goes in at the group's own rank, so nothing from outside
            // is drawn between its members.
            Flatten(entry.index);
        } else {
            items.push_back(found[entry.index]);
        }
    }
}
