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

} // namespace InGameEvents
