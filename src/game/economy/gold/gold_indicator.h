#pragma once

#include "game/economy/currency_indicator.h"

/// The gold counter, prefab economy/gold_indicator. It leaves out a level's reward that has yet to fly to it.
class GoldIndicator : public CurrencyIndicator {
public:
    void SetGoldCountText(int value);
    Sprite GetGoldIcon() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnClickAction() override;
};
