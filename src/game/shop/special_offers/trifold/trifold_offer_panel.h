#pragma once

#include "game/shop/special_offers/special_offer_panels.h"
#include "game/shop/special_offers/special_offer_ui_controller.h"

class CustomButton;

namespace SpecialOffers {
class TrifoldOffer;
}

namespace SpecialOffers::Trifold {

class TrifoldOfferGiftCollectionItem;

/// The three-tier offer's views: its own menu button and panel.
class TrifoldOfferUIController : public SpecialOfferUIController {
public:
    static void Create(const std::shared_ptr<::SpecialOffer>& offer);

    Ref<SpecialOfferButton> MenuButton() override;
    Ref<SpecialOfferPanel> MenuPanel() override;

private:
    using SpecialOfferUIController::SpecialOfferUIController;
};

/// One item slot of a pack: shown only when the pack holds an item of its type.
struct ConsumableItemUI {
    void Describe(Fields& fields);
    void SetItemUI(const Gifts::ConsumableItem& item) const;

    Ref<Node> object;
    Gifts::ConsumableItemType itemType = Gifts::ConsumableItemType::Gold;
    Ref<Text> amountText;
};

/// One pack on the panel, with its price and buy button; a bought pack reads "Purchased".
class TrifoldOfferPanelItem : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const std::shared_ptr<TrifoldOffer>& offer, std::shared_ptr<TrifoldOfferGiftCollectionItem> pack);
    const std::shared_ptr<TrifoldOfferGiftCollectionItem>& GiftCollectionItem() const { return giftCollectionItem; }
    const Ref<CustomButton>& BuyButton() const { return buyButton; }
    const Ref<Text>& FakePriceText() const { return fakePriceText; }

private:
    void OnClickBuy();

    std::weak_ptr<TrifoldOffer> trifoldOffer;
    std::shared_ptr<TrifoldOfferGiftCollectionItem> giftCollectionItem;
    Ref<Text> fakePriceText;
    Ref<Text> priceText;
    Ref<CustomButton> buyButton;
    std::vector<ConsumableItemUI> consumableItemUIs;
};

/// Packs A, B and C side by side, and a row that buys all three for less.
class TrifoldOfferPanel : public SpecialOfferMenuPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    PurchaseSource GetPurchaseSource() const override { return PurchaseSource::TrifoldOfferPanel; }
    /// The segment's name, so that the panel's reports tell the segment.
    std::string ProductID() const override;
    void InitializePanelItems();
    /// Draws the eye to buying all three, as the menu does when it shows the panel by itself.
    void PulseBuyAllButton();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetItems() override {}
    void SetNonGoldArea() override {}

private:
    std::vector<Ref<TrifoldOfferPanelItem>> panelItems;
    Ref<TrifoldOfferPanelItem> buyAllPanelItem;
};

} // namespace SpecialOffers::Trifold
