#pragma once

#include "game/shop/purchases/purchase_source.h"
#include "game/shop/special_offers/special_offer_info.h"
#include "game/ui/panels/panel.h"
#include "game/ui/text/localized_text.h"

class Image;
class SpecialOffer;
class StylizedComponent;
class Text;

/// One item row of an offer's panel: its icon and amount.
class LayoutItem : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Image> icon;
    Ref<Text> amountText;
};

/// What every view of one special offer shows: its texts, timer, price, gold and items, and a buy button. The offer's
/// UI controller hands it the offer (`SetSpecialOffer`) and then prepares it (`Initialize`).
class SpecialOfferPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void SetSpecialOffer(const std::shared_ptr<SpecialOffer>& offer);
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    /// For a styled offer: its parts take the offer's look.
    virtual void InitializeStylizedComponents();
    virtual PurchaseSource GetPurchaseSource() const { return PurchaseSource::None; }
    const std::vector<Ref<StylizedComponent>>& StylizedComponents() const { return stylizedComponents; }

    /// Null once the offer is gone.
    std::shared_ptr<SpecialOffer> Offer() const { return specialOffer.lock(); }

    Signal<> OnDestroyAction;

protected:
    void OnDestroy() override;
    /// Price, buy button, look and items, as every view but the store's does.
    void InitializeBase();
    void SetPrice();
    virtual void OnClickBuy();
    virtual void SetItems();
    void SetGoldArea();
    virtual void SetNonGoldArea();
    Gifts::ConsumableItems NonGoldItems() const;
    void CreateLayoutItems(const Gifts::ConsumableItems& items);
    /// The open of a card in a row of offers: no animation.
    Task OpenAtOnce(Action callback);

    std::weak_ptr<SpecialOffer> specialOffer;
    std::vector<Ref<StylizedComponent>> stylizedComponents;
    std::vector<LocalizedText> localizedTexts;
    std::vector<Ref<Text>> offerTimers;
    Ref<Node> goldArea;
    Ref<Text> goldAmountText;
    Ref<Node> consumableItemsArea;
    Ref<Node> consumableItemGrid;
    std::vector<Ref<LayoutItem>> layoutItems;
    Ref<Text> priceText;
};

/// The offer's pop-up on the main menu.
class SpecialOfferMenuPanel : public SpecialOfferPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    /// While the offer runs.
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    PurchaseSource GetPurchaseSource() const override { return PurchaseSource::SpecialOfferMenuPanel; }
    virtual std::string ProductID() const;

protected:
    /// Only the gold here; the other items come when the panel opens.
    void SetItems() override;
    /// As currency objects, not rows.
    void SetNonGoldArea() override;
    void OpenAsMenuPanel();

    Ref<Node> defaultBackGroundImage;
};

/// The offer's card among the continue panel's offers.
class SpecialOfferEndGamePanel : public SpecialOfferPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override { return OpenAtOnce(std::move(callback)); }
    PurchaseSource GetPurchaseSource() const override { return PurchaseSource::ContinuePanel; }

protected:
    void OnEnable() override;

    /// On a lost level, where buying also continues it.
    Ref<Node> extraMovesBadge;
};

/// The offer's card in the store's section of special offers.
class SpecialOfferStorePanel : public SpecialOfferPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override { return OpenAtOnce(std::move(callback)); }
    PurchaseSource GetPurchaseSource() const override { return PurchaseSource::Store; }

protected:
    void OnEnable() override;
    void OnClickBuy() override;

    Ref<Node> extraMovesBadge;
};
