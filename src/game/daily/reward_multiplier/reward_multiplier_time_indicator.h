#pragma once

#include "game/economy/inventory/inventory_item_time_indicator.h"

/// The time left of the reward multiplier. Its owner hears when it runs out.
class RewardMultiplierTimeIndicator : public InventoryItemTimeIndicator {
public:
    RewardMultiplierTimeIndicator() : InventoryItemTimeIndicator(InventoryItemType::RewardMultiplier) {}

    Action OnTimerFinishedAction;

protected:
    void OnEnable() override;
    void OnModeChanged() override;
};
