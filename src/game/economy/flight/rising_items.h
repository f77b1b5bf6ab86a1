#pragma once

#include "engine/core/math.h"
#include "game/economy/gifts/gift_items.h"

namespace Gifts {

/// Where and how the items of a claim rise where they were earned: on arcs about a point, one after another.
struct RisingItems {
    Vec2 centre{0};
    float radius = 1;
    float offsetBetweenArcs = 0.5f;
    float arcOfCircle = 180;
    int maxObjectCountOnArc = 5;
    float interval = 0.1f;
    float scale = 1;
    float rise = 1;
    float fadeSeconds = 0.5f;
};

/// Shows each item as a currency object of that template, which rises and fades. It grants nothing.
void ShowRisingItems(const GiftItems& items, int templateIndex, const RisingItems& how);

} // namespace Gifts
