#pragma once

#include "game/ui/widgets/time_indicator.h"

enum class InventoryItemType;

/// The time left of the reward multiplier. Its owner hears when it runs out.
class RewardMultiplierTimeIndicator : public TimeIndicator {
public:
    Action OnTimerFinishedAction;

protected:
    void OnEnable() override;
    void OnDisable() override { RemoveListener(); }
    void RegisterListener() override;
    void RemoveListener() override;
    std::string GetTimerText(int seconds) override;

private:
    void OnTimeUpdated(InventoryItemType type, float seconds);
    void OnModeChanged(InventoryItemType type);
};
