#include "game/daily/reward_multiplier/reward_multiplier_time_indicator.h"

#include "engine/text/text.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/extensions/labels.h"

REGISTER_TYPE(RewardMultiplierTimeIndicator);

namespace {

constexpr auto MULTIPLIER = InventoryItemType::RewardMultiplier;

} // namespace

void RewardMultiplierTimeIndicator::OnEnable() {
    timerText->SetText(GetTimerText(InventorySystem::Instance()->GetInventoryItemTimer(MULTIPLIER)));
    RegisterListener();
}

void RewardMultiplierTimeIndicator::RegisterListener() {
    InventorySystem& inventory = *InventorySystem::Instance();
    inventory.OnInventoryItemTimeUpdated.Subscribe(this, &RewardMultiplierTimeIndicator::OnTimeUpdated);
    inventory.OnInventoryItemModeChanged.Subscribe(this, &RewardMultiplierTimeIndicator::OnModeChanged);
}

void RewardMultiplierTimeIndicator::RemoveListener() {
    if (const Ref<InventorySystem>& inventory = InventorySystem::Instance()) {
        inventory->OnInventoryItemTimeUpdated.Unsubscribe(this, &RewardMultiplierTimeIndicator::OnTimeUpdated);
        inventory->OnInventoryItemModeChanged.Unsubscribe(this, &RewardMultiplierTimeIndicator::OnModeChanged);
    }
}

std::string RewardMultiplierTimeIndicator::GetTimerText(int seconds) {
    return Extensions::GetTimerText(seconds, shortenText);
}

void RewardMultiplierTimeIndicator::OnTimeUpdated(InventoryItemType type, float seconds) {
    if (type == MULTIPLIER) {
        timerText->SetText(GetTimerText(static_cast<int>(seconds)));
    }
}

void RewardMultiplierTimeIndicator::OnModeChanged(InventoryItemType type) {
    if (type == MULTIPLIER && !InventorySystem::Instance()->IsTimeBasedModeActive(MULTIPLIER) &&
        OnTimerFinishedAction) {
        OnTimerFinishedAction();
    }
}
