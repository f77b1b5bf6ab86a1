/*
 * Shows the three packs and the buy-all product with their prices, and starts a purchase when a
 * buy button is clicked. The controller creates the menu button and the panel when they are first
 * asked for. Opening the panel fills its items from the offer's collection, and the offer calls
 * InitializePanelItems again after a purchase, so filling has to work on items that were filled
 * before. A click switches input off until the purchase has ended, and the panel's subscription to
 * the purchase signal switches it on again.
 */
#include "game/shop/special_offers/trifold/trifold_offer_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/foundation/extensions/prices.h"
#include "game/foundation/signals.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/tracking/base_event.h"
#include "game/shop/special_offers/special_offer_button.h"
#include "game/shop/special_offers/special_offer_ui_catalog.h"
#include "game/shop/special_offers/trifold/trifold_offer.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(SpecialOffers::Trifold::TrifoldOfferPanelItem);
REGISTER_TYPE(SpecialOffers::Trifold::TrifoldOfferPanel);

namespace SpecialOffers::Trifold {

namespace {

std::string PriceText(Decimal price, const StoreListing& listing) {
    // The amount comes first and the currency code after it, as in "4.99 EUR".
    return price.ToString() + " " + listing.isoCurrencyCode;
}

std::optional<StoreListing> ListingOf(const TrifoldOfferGiftCollectionItem& pack) {
    const auto product = pack.InAppProduct();
    // InAppProduct() returns null without a controller, so a product in hand means that Instance()
    // can be followed. The result is also empty when the store has no listing for the product.
    return product ? InAppPurchaseController::Instance()->GetProduct(product->GetID()) : std::nullopt;
}

} // namespace

void TrifoldOfferUIController::Create(const std::shared_ptr<::SpecialOffer>& offer) {
    std::shared_ptr<TrifoldOfferUIController> controller(new TrifoldOfferUIController(offer));
    // The local pointer ends with this function, so the controller lives on only if Connect leaves
    // another owner.
    controller->Connect();
}

Ref<SpecialOfferButton> TrifoldOfferUIController::MenuButton() {
    if (!menuButton) {
        menuButton = SpecialOfferUICatalog::Instance()->CreateTrifoldOfferMenuButton();
        // If no button could be created, the member stays null and the next call tries again.
        if (menuButton) {
            menuButton->Initialize(SpecialOffer());
        }
    }
    return menuButton;
}

Ref<SpecialOfferPanel> TrifoldOfferUIController::MenuPanel() {
    if (!menuPanel) {
        menuPanel = SpecialOfferUICatalog::Instance()->CreateTrifoldOfferPanel();
        Prepare(menuPanel);
    }
    return menuPanel;
}

void ConsumableItemUI::Describe(Fields& fields) {
    fields.Required("object", object);
    fields("itemType", itemType);
    fields.Required("amountText", amountText);
}

void ConsumableItemUI::SetItemUI(const Gifts::ConsumableItem& item) const {
    amountText->SetText(item.AmountString());
}

void TrifoldOfferPanelItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("fakePriceText", fakePriceText);
    fields.Required("priceText", priceText);
    fields.Required("buyButton", buyButton);
    fields("consumableItemUIs", consumableItemUIs);
}

void TrifoldOfferPanelItem::Initialize(const std::shared_ptr<TrifoldOffer>& offer,
                                       std::shared_ptr<TrifoldOfferGiftCollectionItem> pack) {
    trifoldOffer = offer;
    giftCollectionItem = std::move(pack);
    // Runs again after a purchase, so the old handler has to go. A pack that is now bought gets no
    // new one.
    buyButton->RemoveAllListeners();
    // InitializePanelItems passes null for a place without a pack, and the item is then hidden.
    if (!giftCollectionItem) {
        node->SetActive(false);
        return;
    }
    const bool isBought = offer->IsPurchased(*giftCollectionItem);
    buyButton->SetInteractable(!isBought);
    if (isBought) {
        priceText->SetText(Phrases::Get("Purchased"));
        if (fakePriceText) {
            fakePriceText->node->SetActive(false);
        }
    } else {
        const std::optional<StoreListing> listing = ListingOf(*giftCollectionItem);
        const auto product = giftCollectionItem->InAppProduct();
        // Without a listing the label keeps the text it had, and the crossed-out price is hidden
        // below.
        if (listing) {
            priceText->SetText(PriceText(listing->price, *listing));
        }
        buyButton->SetOnClick(this, [this] { OnClickBuy(); });
        // A multiplier of 1 or less would not give a higher price to cross out.
        const bool hasFakePrice = listing && product && product->fakePrizeMultiplier > 1;
        if (fakePriceText) {
            fakePriceText->node->SetActive(hasFakePrice);
            if (hasFakePrice) {
                fakePriceText->SetText(
                    PriceText(Extensions::GetFakePrice(listing->price, product->fakePrizeMultiplier), *listing));
            }
        }
    }
    for (const ConsumableItemUI& slot : consumableItemUIs) {
        const auto& items = giftCollectionItem->consumableItems;
        // Matches by gift type alone and takes the first such item. A slot whose type the pack
        // lacks is hidden, and an item without a slot is not shown.
        const auto item = std::ranges::find(items, slot.itemType, &Gifts::ConsumableItem::giftType);
        slot.object->SetActive(item != items.end());
        if (item != items.end()) {
            slot.SetItemUI(**item);
        }
    }
}

void TrifoldOfferPanelItem::OnClickBuy() {
    const auto offer = trifoldOffer.lock();
    const auto product = giftCollectionItem ? giftCollectionItem->InAppProduct() : nullptr;
    // The offer may have ended or gone while the panel was open. This has to be settled before
    // input is switched off, or nothing would switch it on again.
    if (!offer || !product || offer->OfferState() != SpecialOfferState::Active) {
        return;
    }
    CommonSignals::SetInputState(false);
    std::string logID = "BuyAll";
    // Comparing pointers is enough, because the panel was given the very item that the offer
    // keeps. For a pack, the lookup is made for its letter, "A", "B" or "C", and its result is not
    // needed.
    if (giftCollectionItem != offer->BuyAllGiftCollectionItem()) {
        TrifoldOfferGiftCatalog::Instance()->GetRelatedCollectionItem(product->GetID(), logID);
    }
    const Value details = BaseEvent::CreateDataObject({{"product", logID}});
    InAppPurchaseController::Instance()->BuyInAppProduct(product->GetID(), "", PurchaseSource::TrifoldOfferPanel,
                                                         Parameter("trifoldOfferPurchaseDetails", details));
}

void TrifoldOfferPanel::Describe(Fields& fields) {
    SpecialOfferMenuPanel::Describe(fields);
    fields("panelItems", panelItems);
    fields.Required("buyAllPanelItem", buyAllPanelItem);
}

void TrifoldOfferPanel::Initialize(Ref<MenuController> menuController) {
    if (cancelButton) {
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
}

std::string TrifoldOfferPanel::ProductID() const {
    const auto offer = std::dynamic_pointer_cast<TrifoldOffer>(Offer());
    return offer ? std::string(EnumName(offer->Data().UserSegment)) : "";
}

void TrifoldOfferPanel::InitializePanelItems() {
    const auto offer = std::dynamic_pointer_cast<TrifoldOffer>(Offer());
    const auto collection = offer ? offer->GiftCollection() : nullptr;
    if (!collection) {
        return;
    }
    for (std::size_t index = 0; index < panelItems.size(); ++index) {
        // With four panel items and three packs, the fourth gets null and hides itself.
        panelItems[index]->Initialize(offer, index < collection->items.size() ? collection->items[index] : nullptr);
    }
    // This item is not null here, since the offer makes it whenever there is a collection. The
    // call also decides whether the crossed-out price is visible, so it has to come before the
    // text is replaced below.
    buyAllPanelItem->Initialize(offer, offer->BuyAllGiftCollectionItem());
    // The three packs' crossed-out prices together, in the cents of the price of all three.
    const auto allListing = ListingOf(*offer->BuyAllGiftCollectionItem());
    if (!allListing || !buyAllPanelItem->FakePriceText() || collection->items.empty()) {
        return;
    }
    Decimal total;
    std::optional<StoreListing> first;
    for (const auto& pack : collection->items) {
        const auto listing = ListingOf(*pack);
        const auto product = pack->InAppProduct();
        // A pack without a listing or a product adds nothing, so the total then covers the
        // remaining packs.
        if (listing && product) {
            total += Extensions::GetFakePrice(listing->price, product->fakePrizeMultiplier);
            // The first listing found supplies the currency code for the total.
            first = first ? first : listing;
        }
    }
    // If no pack had a listing, the text set by the item's Initialize stays.
    if (first) {
        buyAllPanelItem->FakePriceText()->SetText(
            PriceText(Extensions::RoundFakePriceRemainderToActual(total, allListing->price), *first));
    }
}

void TrifoldOfferPanel::PulseBuyAllButton() {
    buyAllPanelItem->BuyButton()->StartBounceAnimation();
}

Task TrifoldOfferPanel::Open(Action callback) {
    // The items are filled before the base opens the panel, so it does not appear with old prices
    // or purchases.
    InitializePanelItems();
    EventLogger::LogTriFoldPopUpImpression();
    co_await SpecialOfferMenuPanel::Open(std::move(callback));
}

void TrifoldOfferPanel::OnEnable() {
    // Any finished purchase switches input on, whatever its product or result. This also covers
    // failures, where TrifoldOffer::OnPurchaseComplete returns before its own call.
    CommonSignals::OnProcessPurchaseComplete.Subscribe(
        this, [](const std::string&, bool) { CommonSignals::SetInputState(true); });
}

void TrifoldOfferPanel::OnDisable() {
    // The subscription is made anew on each enable, so it has to end here, or it would outlast the
    // panel.
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
}

} // namespace SpecialOffers::Trifold
