#pragma once

#include "engine/services/platform_store.h"
#include "game/economy/gifts/gift.h"

namespace InAppProducts {

/// The feature that sells a product.
NAMED_ENUM(Category, HardCurrency = 1, Bundle = 2, SpecialOffer = 4, ZudOriv = 8, PiggyBank = 16, PayAndProceed = 32,
           TrifoldOffer = 64, DailySpin = 128, OfferHunt = 256, GoldRush = 512);
FLAG_OPERATORS(Category);

} // namespace InAppProducts

NAMED_ENUM(BadgeType, None, MostPopularOffer, BestOffer, MultipliedOffer, Discount, Bonus);

/// Something that the player can buy for real money: a file of catalogs/shop/products/. Features find it by its name,
/// through `InAppPurchaseController`, as a split test may put another product of that name in its place.
class InAppProduct : public Object {
public:
    static constexpr int NO_LIMIT = -1;

    void Describe(Fields& fields) override;

    /// What the platform's store knows it by.
    const std::string& GetID() const { return androidID; }

    bool IsPurchaseCountOkay() const;
    bool IsMaxCoefficientLimitOkay() const;
    bool IsPurchasable() const { return IsPurchaseCountOkay() && IsMaxCoefficientLimitOkay() && !deprecated; }
    void SetMaxCoeffLimit(int newCoeff) { maxCoefficientLimitToPurchase = static_cast<float>(newCoeff); }

    bool IsAvailableToMultiply() const { return availableToMultiply; }
    /// Held in memory only.
    float Multiplier() const { return multiplier; }
    void SetMultiplier(float value) { multiplier = value; }

    /// What one purchase grants now.
    Gifts::ConsumableItems GetItems(bool ignoreMultiplier = false) const;
    Gifts::ConsumableItems GetPreLevelBoosterItems() const;

    std::string name;
    std::string androidID;
    std::string iosID;
    std::string displayingName;
    InAppProducts::Category category = InAppProducts::Category::Bundle;
    StoreProductType type = StoreProductType::Consumable;
    bool deprecated = false;
    /// It is sold only to players who have spent at most this, in units of the cheapest product's price.
    float maxCoefficientLimitToPurchase = NO_LIMIT;
    int purchaseCountLimit = NO_LIMIT;
    bool availableToMultiply = false;
    /// What the purchase controller grants. Empty for a product whose seller grants its own gift.
    Gifts::ConsumableItems items;
    /// The gift of the card that sells it. The controller grants it when the purchase arrives and the card is gone.
    std::shared_ptr<Gifts::Gift> offerGift;
    bool ignoreMapper = false;
    /// In these two, a backslash and an "n" stand for a line break.
    std::string offBadgeText;
    std::string bonusBadgeText;
    /// Above 1, a tile may show a crossed-out price so many times as high.
    float fakePrizeMultiplier = 1;

private:
    float multiplier = 1;
};

using InAppProductList = std::vector<std::shared_ptr<InAppProduct>>;

namespace InAppProducts {

/// The first product of that name, or null.
std::shared_ptr<InAppProduct> FindByName(const InAppProductList& products, std::string_view name);
/// The first item of that type, or null.
std::shared_ptr<Gifts::ConsumableItem> FindItem(const Gifts::ConsumableItems& items, Gifts::ConsumableItemType type);
/// Logs an error for each product that is listed again.
void LogDuplicates(const InAppProductList& products);

} // namespace InAppProducts
