#pragma once

#include "game/shop/tiles/item_ui.h"
#include "game/ui/panels/panel.h"

class Text;

namespace InGameEvents {

class GoldRush;

/// Sells the rush's upgrade outside its own panel, and shows what buying gives right now.
class GoldRushOfferPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    /// In a lost level, where buying also continues it.
    static bool IsItemsAreaActive();
    void SetItemsAreaActive(bool isActive);
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The event's own listener has already recorded the purchase; this grants the gold that it unlocked.
    virtual void OnPurchaseComplete(const std::string& id, bool isSucceeded);
    Ref<GoldRush> Rush();

    Ref<GoldRush> goldRush;
    Ref<InAppProducts::ItemUI> itemUI;
    Ref<Node> itemsArea;
    Ref<Text> goldAmount;
    Ref<Text> extraMoves;
};

/// The card of the continue panel's offers.
class GoldRushEndGamePanel : public GoldRushOfferPanel {};

/// The tile of the store's special offers. In the menu it tells how much gold the run can hold; in a level it shows
/// only while 1000 gold or more waits, and then what buying gives there.
class GoldRushStorePanel : public GoldRushOfferPanel {
public:
    void Describe(Fields& fields) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;

protected:
    void OnEnable() override;
    /// In the menu the rush's own page grants the gold.
    void OnPurchaseComplete(const std::string& id, bool isSucceeded) override;

private:
    Ref<Node> contentDescription;
    Ref<Text> contentDescriptionText;
};

} // namespace InGameEvents
