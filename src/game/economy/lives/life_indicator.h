#pragma once

#include "engine/scene/binding.h"
#include "game/economy/currency_indicator.h"

struct LifeData;

/// The life counter with its timer and the badge of received lives, prefab economy/life_indicator.
class LifeIndicator : public CurrencyIndicator {
public:
    void Describe(Fields& fields) override;

    void SetLifeCount(const LifeData& lifeData);
    void SetTimer(const LifeData& lifeData);
    void SetConsumableUserLifeCount(int count);
    void CheckHeartIcon();

    /// Lives or unlimited time were added while the counter was shown.
    Signal<> OnLifeCountIncreasedEvent;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnClickAction() override;

private:
    Sprite classicHeart;
    Sprite infinityHeart;
    Ref<Text> countText;
    Ref<Node> consumableUserLifeInfoCountBackground;
    Ref<Text> consumableUserLifeInfoCountText;
    /// Says that lives can be added, which is not so while they are unlimited.
    Ref<Node> plusSign;
};
