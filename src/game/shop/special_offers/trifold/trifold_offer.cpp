/*
 * Decides which packs a player is offered, keeps track of what was bought, and hands out the items
 * of a finished purchase. The country tier picks an entry of the catalog, and the segment held in
 * TrifoldOfferData picks a collection within it, whose packs are merged to make the buy-all item.
 * Packs carry a product's name, which the purchase controller turns into the product it knows.
 * OnPurchaseComplete goes the other way, from a store identifier to a pack, then records the
 * purchase before it grants the items. The segment is held once it is worked out, so later
 * spending does not move the player to other packs.
 */
#include "game/shop/special_offers/trifold/trifold_offer.h"

#include "engine/core/json.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/purchases/purchase_success_panel.h"
#include "game/shop/special_offers/trifold/trifold_offer_panel.h"

REGISTER_TYPE(SpecialOffers::Trifold::TrifoldOfferGiftCollectionItem);
REGISTER_TYPE(SpecialOffers::Trifold::TrifoldOfferGiftCollection);
REGISTER_TYPE(SpecialOffers::Trifold::TrifoldOfferGiftCatalog);

namespace SpecialOffers::Trifold {

namespace {

const char* PackLogID(std::size_t index) {
    // The place in the collection decides the letter, so reordering the packs changes what is
    // logged. Any index above 1 gives "C".
    return index == 0 ? "A" : index == 1 ? "B" : "C";
}

} // namespace

TrifoldOfferGiftCollectionItem::TrifoldOfferGiftCollectionItem(std::shared_ptr<::InAppProduct> product,
                                                               Gifts::ConsumableItems items)
    : inAppProduct(std::move(product)) {
    // The items belong to the base class, so they cannot stand in the initializer list above.
    consumableItems = std::move(items);
}

void TrifoldOfferGiftCollectionItem::Describe(Fields& fields) {
    Gift::Describe(fields);
    fields("inAppProduct", inAppProduct);
}

std::shared_ptr<::InAppProduct> TrifoldOfferGiftCollectionItem::InAppProduct() const {
    const auto& purchases = InAppPurchaseController::Instance();
    // The described product serves for its name alone, and the lookup runs anew on each call.
    // Callers have to expect null, as when there is no controller yet or the pack has no product.
    return purchases && inAppProduct ? purchases->GetInAppProduct(inAppProduct->name) : nullptr;
}

void TrifoldOfferGiftCollection::Describe(Fields& fields) {
    Collection::Describe(fields);
    fields("buyAllInAppProduct", buyAllInAppProduct);
}

std::shared_ptr<TrifoldOfferGiftCollectionItem>
TrifoldOfferGiftCollection::GetRelatedCollectionItem(std::string_view bundleID, std::string& logID) const {
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto product = items[index]->InAppProduct();
        if (product && product->GetID() == bundleID) {
            logID = PackLogID(index);
            return items[index];
        }
    }
    // A miss clears the caller's text, so a default put there beforehand does not survive.
    logID.clear();
    return nullptr;
}

Gifts::ConsumableItems TrifoldOfferGiftCollection::GetAllGiftsMerged() const {
    Gifts::ConsumableItems merged;
    for (const auto& pack : items) {
        for (const auto& item : pack->consumableItems) {
            // Items are alike when both the gift type and the amount type agree. Packs with 100
            // and 300 of the same kind give one entry of 400, while another amount type keeps an
            // entry of its own.
            const auto same = std::ranges::find_if(
                merged, [&item](const auto& each) { return each->Is(item->giftType, item->amountType); });
            if (same != merged.end()) {
                (*same)->amount += item->amount;
            } else {
                // The first item of a kind is copied, because adding to the shared one would
                // change the amount in the catalog's own pack.
                merged.push_back(std::make_shared<Gifts::ConsumableItem>(*item));
            }
        }
    }
    return merged;
}

void TrifoldOfferTierBasedInfo::Describe(Fields& fields) {
    fields("tier", tier);
    fields("giftCollections", giftCollections);
    fields("segmentCoefficients", segmentCoefficients);
}

void TrifoldOfferGiftCatalog::Describe(Fields& fields) {
    fields("tierBasedOfferInfos", tierBasedOfferInfos);
}

const TrifoldOfferTierBasedInfo* TrifoldOfferGiftCatalog::TierInfo() const {
    // The first entry with the tier wins. The pointer leads into the vector, so it holds only
    // while tierBasedOfferInfos stays unchanged.
    const auto found = std::ranges::find(tierBasedOfferInfos, TargetTier(), &TrifoldOfferTierBasedInfo::tier);
    return found == tierBasedOfferInfos.end() ? nullptr : &*found;
}

std::shared_ptr<TrifoldOfferGiftCollection> TrifoldOfferGiftCatalog::GetGiftCollection(UserSegment segment) const {
    const TrifoldOfferTierBasedInfo* info = TierInfo();
    const auto index = static_cast<std::size_t>(segment);
    // The segment's numeric value is the index, so giftCollections has to follow the order of the
    // UserSegment values. A list that is too short gives null.
    return info && index < info->giftCollections.size() ? info->giftCollections[index] : nullptr;
}

std::vector<int> TrifoldOfferGiftCatalog::GetUserSegmentCoefficients() const {
    const TrifoldOfferTierBasedInfo* info = TierInfo();
    return info ? info->segmentCoefficients : std::vector<int>();
}

std::shared_ptr<TrifoldOfferGiftCollectionItem>
TrifoldOfferGiftCatalog::GetRelatedCollectionItem(std::string_view bundleID, std::string& logID) const {
    if (const TrifoldOfferTierBasedInfo* info = TierInfo()) {
        // Goes through the collections of all segments, not just the player's. If two of them
        // share a product, the earlier one supplies the pack and its letter.
        for (const auto& collection : info->giftCollections) {
            if (auto pack = collection->GetRelatedCollectionItem(bundleID, logID)) {
                return pack;
            }
        }
    }
    // Needed for a tier without an entry or without collections, where no collection has cleared
    // the text.
    logID.clear();
    return nullptr;
}

} // namespace SpecialOffers::Trifold

namespace SpecialOffers {

using Trifold::TrifoldOfferGiftCatalog;
using Trifold::TrifoldOfferGiftCollectionItem;

void TrifoldOfferData::Describe(Fields& fields) {
    fields("UserSegment", UserSegment);
    fields("purchasedInAppProducts", purchasedInAppProducts);
}

TrifoldOffer::TrifoldOffer(SpecialOfferData offerData) : SpecialOffer(std::move(offerData)) {
    if (!Info().offerSpecificData.empty()) {
        // Text that cannot be read leaves this empty, and Data() then starts afresh with no
        // purchases.
        trifoldOfferData = Json::TryRead<TrifoldOfferData>(Info().offerSpecificData);
    }
}

UserSegment TrifoldOffer::GetUserSegment() {
    const float total = InAppPurchaseController::InAppPurchaseData().GetTotalPurchaseCoefficientAmount(0);
    const std::vector<int> bounds = TrifoldOfferGiftCatalog::Instance()->GetUserSegmentCoefficients();
    if (bounds.size() < 2) {
        return InAppPurchaseController::UserSegment();
    }
    // The lower bound belongs to Low and the upper one to High. With bounds 10 and 50, a total of
    // 10 is Low, 49 is Middle and 50 is High. Further bounds are ignored.
    if (total <= static_cast<float>(bounds[0])) {
        return UserSegment::Low;
    }
    return total < static_cast<float>(bounds[1]) ? UserSegment::Middle : UserSegment::High;
}

TrifoldOfferData& TrifoldOffer::Data() const {
    // Filled on the first call, which is why the member is mutable. From then on the segment is
    // not worked out again for this object.
    if (!trifoldOfferData) {
        trifoldOfferData = TrifoldOfferData{.UserSegment = GetUserSegment()};
    }
    return *trifoldOfferData;
}

std::shared_ptr<Trifold::TrifoldOfferGiftCollection> TrifoldOffer::GiftCollection() const {
    return TrifoldOfferGiftCatalog::Instance()->GetGiftCollection(Data().UserSegment);
}

const std::shared_ptr<TrifoldOfferGiftCollectionItem>& TrifoldOffer::BuyAllGiftCollectionItem() const {
    // Built once and then kept, so that callers get the same pointer each time; OnClickBuy tells
    // this item from the packs by comparing pointers. Without a collection it stays null, and the
    // next call tries again.
    if (!buyAllGiftCollectionItem) {
        const auto collection = GiftCollection();
        buyAllGiftCollectionItem = collection ? std::make_shared<TrifoldOfferGiftCollectionItem>(
                                                    collection->buyAllInAppProduct, collection->GetAllGiftsMerged())
                                              : nullptr;
    }
    return buyAllGiftCollectionItem;
}

bool TrifoldOffer::IsPurchased(const TrifoldOfferGiftCollectionItem& pack) const {
    // Compares product names, not store identifiers, since OnPurchaseComplete stores the names.
    return pack.inAppProduct && std::ranges::find(Data().purchasedInAppProducts, pack.inAppProduct->name) !=
                                    Data().purchasedInAppProducts.end();
}

void TrifoldOffer::SaveTrifoldOfferData() {
    Info().offerSpecificData = Json::Write(Data());
}

InAppProductList TrifoldOffer::GetInAppProducts() const {
    InAppProductList products;
    const auto collection = GiftCollection();
    if (!collection) {
        return products;
    }
    for (const auto& pack : collection->items) {
        if (auto product = pack->InAppProduct()) {
            products.push_back(std::move(product));
        }
    }
    if (const auto& all = BuyAllGiftCollectionItem(); all && all->InAppProduct()) {
        products.push_back(all->InAppProduct());
    }
    return products;
}

bool TrifoldOffer::DidInAppsInitialized() const {
    const InAppProductList products = GetInAppProducts();
    const auto& purchases = InAppPurchaseController::Instance();
    // Three packs and the buy-all product make four. GetInAppProducts leaves out what the
    // controller does not know, so one unknown product gives three and the answer is false.
    return products.size() == 4 && purchases && std::ranges::all_of(products, [&purchases](const auto& product) {
               return purchases->GetProduct(product->GetID()).has_value();
           });
}

void TrifoldOffer::CreateUIController() {
    Trifold::TrifoldOfferUIController::Create(Shared(this));
}

void TrifoldOffer::OnPurchaseComplete(const std::string& packageID, bool succeeded) {
    std::string logID = "BuyAll";
    std::shared_ptr<TrifoldOfferGiftCollectionItem> pack = BuyAllGiftCollectionItem();
    // The buy-all product is tried first, and a match keeps "BuyAll" as the logged name. Otherwise
    // the catalog search replaces it with the pack's letter.
    if (!pack || !pack->InAppProduct() || pack->InAppProduct()->GetID() != packageID) {
        pack = TrifoldOfferGiftCatalog::Instance()->GetRelatedCollectionItem(packageID, logID);
    }
    // An identifier that belongs to no pack of this offer is passed over, even when the purchase
    // failed, so no failure panel opens for it.
    if (!pack) {
        return;
    }
    if (!succeeded) {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
        return;
    }
    // The purchase goes into the info before the items are granted and the panel is refreshed.
    // IsPurchased reads this list, so a refresh before this point would still offer the pack for
    // sale.
    offerData.isPurchased = true;
    Data().purchasedInAppProducts.push_back(pack->inAppProduct->name);
    SaveTrifoldOfferData();
    for (const auto& item : pack->consumableItems) {
        // Comes before CollectItems, so that the types are already muted when the items are
        // collected.
        CurrencyObjectController::Instance()->MuteConsumableItemType(item);
    }
    GameEconomy::Instance()->CollectItems(pack->consumableItems, CurrencyChangeSource::TrifoldOffer, true, true);
    if (uiController) {
        // HasMenuPanel is asked first because MenuPanel() creates the panel when there is none,
        // and a purchase should refresh an existing one only.
        if (const auto panel =
                uiController->HasMenuPanel() ? uiController->MenuPanel().As<Trifold::TrifoldOfferPanel>() : nullptr) {
            panel->InitializePanelItems();
        }
    }
    InAppPurchaseController::Instance()->lastPurchasedItems = pack->consumableItems;
    const auto success = PurchaseCanvasController::Instance()->PurchaseSuccessPanel();
    const auto gift = Gifts::Gift::Of(pack->consumableItems);
    // The panel and the gift are captured by value, so both stay alive until the command runs.
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(success,
                                                                         [success, gift] {
                                                                             success->Initialize(gift);
                                                                             return Task();
                                                                         }),
                                          false, true);
    // The list already holds this purchase. With a limit of 1, the first one completes the offer.
    if (static_cast<int>(Data().purchasedInAppProducts.size()) >= PURCHASE_LIMIT) {
        CompleteOffer();
    }
    EventLogger::LogSpecialOfferPurchaseComplete(ID(), pack->inAppProduct->name, EnumName(currentVisiblePurchaseArea),
                                                 TemplateID());
    if (const auto listing = InAppPurchaseController::Instance()->GetProduct(packageID)) {
        EventLogger::LogTriFoldPurchaseComplete(logID, InAppPurchaseController::Reported(*listing));
    }
    // Input was switched off in TrifoldOfferPanelItem::OnClickBuy.
    CommonSignals::SetInputState(true);
}

} // namespace SpecialOffers
