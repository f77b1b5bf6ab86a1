/*
 * Declares the component that shows the reward multiplier on a play button and plays the button's
 * animation when the timed multiplier starts or runs out.
 */
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
class RewardMultiplierTimeIndicator;
enum class InventoryItemType;
namespace Gifts {
enum class ConsumableItemAmountType;
}

/// The badge and countdown on a play button while rewards are multiplied.
class PlayButtonRewardMultiplierIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    // Shows or hides parentObject; showing also puts buttonSprite on the button.
    void TryToInitialize(bool isShown);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLastSeenModeChanged(InventoryItemType type, Gifts::ConsumableItemAmountType mode);
    void OnTimerFinished();

    Ref<Node> parentObject;
    Sprite buttonSprite;
    Ref<Image> buttonImage;
    Ref<RewardMultiplierTimeIndicator> rewardMultiplierTimeIndicator;
};
