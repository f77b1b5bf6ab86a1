#pragma once

#include "engine/render/renderer.h"

/// What a node hands down to everything drawn on and below it.
struct DrawState {
    float alpha = 1;
    /// In the world.
    std::optional<Rect> clip;
    /// When set, only what lies within the shape that this renderer paints shows. It does not mask itself.
    Renderer* stencil = nullptr;

    void ClipTo(const Rect& worldRect) { clip = clip ? clip->Intersection(worldRect) : worldRect; }
};

/// Changes how its node and subtree are drawn, while it is enabled.
class DrawModifier : public DrawElement {
public:
    DrawModifier() : DrawElement(Role::Modifier) {}

    virtual void Modify(DrawState& state) = 0;
};

struct DrawItem {
    Renderer* renderer;
    DrawState state;
    /// The nearest group around it, as an index for `DrawList::Group`.
    int group;
    /// Where its state is worked out, as an index for the list's own steps.
    int stateStep = 0;
};

/// Every active and enabled renderer in the order of drawing, the transparent and the out of view included. It holds
/// plain pointers: build it, read it, and only then run game code. One that is kept allocates nothing when rebuilt.
///
/// While the tree, the activity of its nodes and drawn components and the sorting settings stay as they were, the order
/// found holds: only the states are worked out again, as modifiers may change what they hand down at any time.
class DrawList {
public:
    /// The group of the global sort.
    static constexpr int GLOBAL = 0;

    struct GroupInfo {
        /// Null for `GLOBAL`.
        SortingGroup* component = nullptr;
        /// The group in which this one is sorted.
        int parent = GLOBAL;
    };

    void Build();

    /// From back to front; a hit test walks it in reverse.
    std::span<const DrawItem> Items() const { return items; }
    /// The sprite masks, in tree order.
    std::span<const DrawItem> Masks() const { return masks; }
    const GroupInfo& Group(int index) const { return groups[index]; }

private:
    /// One state of the walk: the one that it comes from, reset to its alpha where a group overrides the sorting, then
    /// changed by a modifier where there is one.
    struct StateStep {
        int from;
        bool resets;
        DrawModifier* modifier;
    };

    /// A renderer or a nested group, waiting to be sorted within its group.
    struct Entry {
        std::uint64_t rank;
        int index;
        bool isGroup;
    };

    void Rebuild();
    void RefreshStates();
    int AddStep(StateStep step);
    void Visit(const Node& node, int inherited, int group);
    void AddElements(const Node& node, int& step, int group);
    int OpenGroup(SortingGroup& component, int around);
    void AddRenderer(Renderer& renderer, int step, int group);
    void AddEntry(int group, SortKey key, int index, bool isGroup);
    bool IsInTreeOrder(int group) const;
    void Flatten(int group);

    /// What the list was built at, while it holds.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> builtAt;
    std::vector<StateStep> steps;
    std::vector<DrawState> states;
    std::vector<DrawItem> found;
    std::vector<DrawItem> items;
    std::vector<DrawItem> masks;
    std::vector<GroupInfo> groups;
    /// By group. It never shrinks, so that the lists keep their memory.
    std::vector<std::vector<Entry>> entries;
};
