/*
 * Shows the item's remaining time as soon as it is enabled, then listens, and calls the owner's
 * callback when a mode change leaves the time-based mode inactive.
 */
#include "game/daily/reward_multiplier/reward_multiplier_time_indicator.h"

#include "engine/text/text.h"
#include "game/economy/inventory/inventory_system.h"

REGISTER_TYPE(RewardMultiplierTimeIndicator);

void RewardMultiplierTimeIndicator::OnEnable() {
    timerText->SetText(GetTimerText(ItemSeconds()));
    RegisterListener();
}

void RewardMultiplierTimeIndicator::OnModeChanged() {
    if (!InventorySystem::Instance()->IsTimeBasedModeActive(item) && OnTimerFinishedAction) {
        OnTimerFinishedAction();
    }
}
