#pragma once

#include "engine/render/sprite.h"
#include "game/economy/gifts/gift_types.h"

namespace Gifts {

/// Marks the data of an item that does not fly when it is earned, but is held back and shown later.
class ISilentItem {
public:
    virtual ~ISilentItem() = default;
};

/// The look of one type of item.
class ConsumableItemData : public Object {
public:
    void Describe(Fields& fields) override;

    ConsumableItemType type = ConsumableItemType::Life;
    std::string code;
    Sprite icon_Main;
    Sprite icon_WithOut_Outline;
    Sprite miniIcon;
    /// A phrase's key.
    std::string message;
    /// Below 100, and different for each type: items merge by it.
    int priority = 0;
};

class RewardMultiplierConsumableItemData : public ConsumableItemData, public ISilentItem {};

} // namespace Gifts
