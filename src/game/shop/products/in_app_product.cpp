/*
 * Decides whether a product may still be bought and works out what it contains. The limits are
 * compared with the stored purchase history, which is loaded anew for each check. The contents
 * come from the product's items, scaled or filtered into a separate list, and the list helpers
 * search products and items by a field of the objects pointed to.
 */
#include "game/shop/products/in_app_product.h"

#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "game/shop/purchases/in_app_purchase_data.h"

REGISTER_TYPE(InAppProduct);

void InAppProduct::Describe(Fields& fields) {
    fields("name", name);
    fields("androidID", androidID);
    fields("iosID", iosID);
    fields("displayingName", displayingName);
    fields("category", category);
    fields("productType", type);
    fields("deprecated", deprecated);
    fields("maxCoefficientLimitToPurchase", maxCoefficientLimitToPurchase);
    fields("purchaseCountLimit", purchaseCountLimit);
    fields("availableToMultiply", availableToMultiply);
    fields("items", items);
    fields.AssetOnly("offerGift", offerGift);
    fields.AssetOnly("ignoreMapper", ignoreMapper);
    fields("offBadgeText", offBadgeText);
    fields("bonusBadgeText", bonusBadgeText);
    fields("fakePrizeMultiplier", fakePrizeMultiplier);
}

bool InAppProduct::IsPurchaseCountOkay() const {
    // With a limit of 3, two earlier purchases still allow another and three do not. Without a
    // limit the history is not loaded.
    return purchaseCountLimit == NO_LIMIT ||
           InAppPurchaseData::Load().GetPurchaseCountByPackage(name) < purchaseCountLimit;
}

bool InAppProduct::IsMaxCoefficientLimitOkay() const {
    // Unlike the count, a total that equals the limit still passes.
    return maxCoefficientLimitToPurchase == NO_LIMIT ||
           InAppPurchaseData::Load().GetTotalPurchaseCoefficientAmount() <= maxCoefficientLimitToPurchase;
}

Gifts::ConsumableItems InAppProduct::GetItems(bool ignoreMultiplier) const {
    if (ignoreMultiplier || multiplier == 1) {
        // The list is a copy, but its items are shared with the product, so changing one would
        // change the product. The scaled list below has items of its own.
        return items;
    }
    Gifts::ConsumableItems multiplied;
    for (const auto& item : items) {
        // At least 1, so that a small multiplier cannot empty an item: 100 at 1.5 gives 150, and 1
        // at 0.2 still gives 1.
        const int amount = std::max(1, Numbers::ToInt(static_cast<float>(item->amount) * multiplier));
        multiplied.push_back(std::make_shared<Gifts::ConsumableItem>(item->giftType, item->amountType, amount));
    }
    return multiplied;
}

Gifts::ConsumableItems InAppProduct::GetPreLevelBoosterItems() const {
    Gifts::ConsumableItems boosters = items;
    // Removes entries from the copy, so the product keeps all its items. The multiplier is not
    // applied here.
    std::erase_if(boosters, [](const auto& item) { return !item->IsPreLevelBooster(); });
    return boosters;
}

std::shared_ptr<InAppProduct> InAppProducts::FindByName(const InAppProductList& products, std::string_view name) {
    // The search reads the name through each pointer, so the list must not hold null.
    const auto found = std::ranges::find(products, name, &InAppProduct::name);
    return found != products.end() ? *found : nullptr;
}

std::shared_ptr<Gifts::ConsumableItem> InAppProducts::FindItem(const Gifts::ConsumableItems& items,
                                                               Gifts::ConsumableItemType type) {
    const auto found = std::ranges::find(items, type, &Gifts::ConsumableItem::giftType);
    return found != items.end() ? *found : nullptr;
}

void InAppProducts::LogDuplicates(const InAppProductList& products) {
    for (auto product = products.begin(); product != products.end(); ++product) {
        // Searches the entries before this one and compares pointers, not names. For A, B, A it
        // logs once, at the third entry; two different products of one name are not reported.
        if (std::find(products.begin(), product, *product) != product) {
            Log::Error("{} Duplicated in List!", (*product)->name);
        }
    }
}
