#pragma once

#include "game/economy/gifts/gift.h"
#include "game/foundation/catalog.h"
#include "game/foundation/extensions/country_tiers.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/special_offers/special_offer.h"

namespace SpecialOffers::Trifold {

/// One pack of a three-tier offer: its product and what it grants.
class TrifoldOfferGiftCollectionItem : public Gifts::Gift {
public:
    TrifoldOfferGiftCollectionItem() = default;
    TrifoldOfferGiftCollectionItem(std::shared_ptr<InAppProduct> product, Gifts::ConsumableItems items);

    void Describe(Fields& fields) override;
    /// The purchase controller's product of that name.
    std::shared_ptr<::InAppProduct> InAppProduct() const;

    std::shared_ptr<::InAppProduct> inAppProduct;
};

/// The packs A, B and C of one spending segment, and the product that buys all three.
class TrifoldOfferGiftCollection : public Collection<std::shared_ptr<TrifoldOfferGiftCollectionItem>> {
public:
    void Describe(Fields& fields) override;

    /// The pack whose product the store knows by that identifier, with "A", "B" or "C" for its place; null for none.
    std::shared_ptr<TrifoldOfferGiftCollectionItem> GetRelatedCollectionItem(std::string_view bundleID,
                                                                             std::string& logID) const;
    /// The three packs' items, like items added up.
    Gifts::ConsumableItems GetAllGiftsMerged() const;

    std::shared_ptr<::InAppProduct> buyAllInAppProduct;
};

/// A country tier's collections, one for each spending segment, and the coefficients that bound the segments.
struct TrifoldOfferTierBasedInfo {
    void Describe(Fields& fields);

    Tier tier = Tier::Tier3;
    std::vector<std::shared_ptr<TrifoldOfferGiftCollection>> giftCollections;
    std::vector<int> segmentCoefficients;
};

/// Which packs a player is offered, by country tier and spending.
class TrifoldOfferGiftCatalog : public SingletonScriptableObject<TrifoldOfferGiftCatalog> {
public:
    void Describe(Fields& fields) override;

    /// Tier3 while the country is unknown.
    static Tier TargetTier() { return Extensions::GetTier().value_or(Tier::Tier3); }
    /// Null when the tier or the segment has none.
    std::shared_ptr<TrifoldOfferGiftCollection> GetGiftCollection(UserSegment segment) const;
    std::vector<int> GetUserSegmentCoefficients() const;
    /// The first pack of the tier's collections whose product the store knows by that identifier.
    std::shared_ptr<TrifoldOfferGiftCollectionItem> GetRelatedCollectionItem(std::string_view bundleID,
                                                                             std::string& logID) const;

    std::vector<TrifoldOfferTierBasedInfo> tierBasedOfferInfos;

private:
    const TrifoldOfferTierBasedInfo* TierInfo() const;
};

} // namespace SpecialOffers::Trifold

namespace SpecialOffers {

/// What a three-tier offer keeps: the segment fixed when it started, and the products bought in it.
struct TrifoldOfferData {
    void Describe(Fields& fields);

    ::UserSegment UserSegment = ::UserSegment::Low;
    std::vector<std::string> purchasedInAppProducts;
};

/// A special offer that sells three packs side by side, and a fourth product that buys them all. Which packs the player
/// sees depends on the country tier and on how much the player has spent; one purchase completes it.
class TrifoldOffer : public SpecialOffer {
public:
    static constexpr int PURCHASE_LIMIT = 1;

    explicit TrifoldOffer(std::shared_ptr<SpecialOfferInfo> offerInfo) : SpecialOffer(std::move(offerInfo)) {}
    explicit TrifoldOffer(SpecialOfferData offerData);

    /// The spending segment by the tier's coefficients, or the purchase controller's with fewer than two.
    static ::UserSegment GetUserSegment();

    InAppProductList GetInAppProducts() const override;
    bool DidInAppsInitialized() const override;
    void CreateUIController() override;
    void OnPurchaseComplete(const std::string& packageID, bool succeeded) override;
    std::string LoggedProductID() const override { return std::string(EnumName(Data().UserSegment)); }

    TrifoldOfferData& Data() const;
    std::shared_ptr<Trifold::TrifoldOfferGiftCollection> GiftCollection() const;
    const std::shared_ptr<Trifold::TrifoldOfferGiftCollectionItem>& BuyAllGiftCollectionItem() const;
    bool IsPurchased(const Trifold::TrifoldOfferGiftCollectionItem& pack) const;
    /// Writes the segment and the purchases into the info, which is saved with the offer.
    void SaveTrifoldOfferData();

private:
    mutable std::optional<TrifoldOfferData> trifoldOfferData;
    mutable std::shared_ptr<Trifold::TrifoldOfferGiftCollectionItem> buyAllGiftCollectionItem;
};

} // namespace SpecialOffers
