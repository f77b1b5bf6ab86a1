#pragma once

#include "engine/scene/component.h"
#include "game/economy/inventory/inventory_item_type.h"

// NOT BUILT YET
/// Brings the gifts of a streak onto the field when a level starts.
class WinStreakAnimator : public Component {
public:
    void PlayAnimation(std::vector<InventoryItemType> items) {}

    bool animationStepsCompleted = true;
};
