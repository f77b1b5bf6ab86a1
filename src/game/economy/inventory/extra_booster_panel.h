#pragma once

#include "game/economy/inventory/inventory_item_type.h"
#include "game/level_ui/styles/stylized_panel.h"

class Image;

/// Sells three of a booster or power-up that the player has run out of. Prefab economy/extra_booster_panel.
class ExtraBoosterPanel : public StylizedPanel {
public:
    void Describe(Fields& fields) override;

    using StylizedPanel::Initialize;
    /// For the task of the command that shows the panel. The level details are queued to return after a booster.
    void Initialize(std::optional<InventoryItemType> type, Ref<MenuController> menuController);
    /// False when the player has come by the item meanwhile, as in the store.
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

    int BoosterCost() const;

private:
    void ShowItem();
    void TryToBuyExtraBooster();
    void CloseAndClearCachedItemType();
    void ShowStore();

    Ref<Text> titleText;
    Ref<Image> boosterImage;
    Ref<Text> boosterDescriptionText;
    Ref<Text> boosterPriceText;
    /// What is on sale. It outlasts a visit to the store.
    std::optional<InventoryItemType> inventoryItemType;
};
