#pragma once

#include "game/economy/gifts/gift_items.h"
#include "game/ui/panels/panel.h"

/// A strip of rewards, which the next batch flies.
class InventoryLayout : public Component {
public:
    void SetInventoryLayout(const Gifts::ConsumableItems& inventory);
};

/// Hands out the prizes that wait on the server, one after another. Prefab economy/inventory_prize_panel.
class InventoryPrizePanel : public Panel {
public:
    void Describe(Fields& fields) override;

    /// Takes the next prize.
    Task Open(Action callback = {}) override;

private:
    void SetTexts();
    Task Claim();
    void CheckNextInventory();

    Ref<InventoryLayout> inventoryLayout;
    Ref<Text> descriptionText;
    Ref<Text> headerText;
    std::string catalogID;
    Gifts::ConsumableItems items;
};
