#pragma once

#include "engine/core/ordered_set.h"
#include "engine/core/ref.h"

class Bubble;
class Unit;

/// The touching, unlocked bubbles of one colour, and the other pieces that touch them.
struct BubbleGroup {
    /// The least that pops.
    static constexpr size_t MIN_SIZE = 2;

    /// Searches outwards from a bubble. A locked one is alone in its group.
    static BubbleGroup Around(const Ref<Bubble>& first);

    bool CanPop() const { return bubbles.size() >= MIN_SIZE; }

    /// In the order found.
    std::vector<Ref<Bubble>> bubbles;
    OrderedSet<Ref<Unit>> neighbours;
};
