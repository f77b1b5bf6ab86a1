#pragma once

#include "engine/core/date_time.h"
#include "game/economy/gifts/gift_items.h"
#include "game/foundation/extensions/country_tiers.h"
#include "game/shop/products/in_app_product.h"
#include "game/startup/app_version_datas.h"

NAMED_ENUM(SpecialOfferType, Local, Stylized, Trifold);
NAMED_ENUM(SpecialOfferState, Passive, Active, Completed);
/// Where an offer may show; a set of flags.
NAMED_ENUM(VisibleAreas, None = 0, MenuButton = 1, MenuPanel = 2, EndGamePanel = 4, StorePanel = 8);
FLAG_OPERATORS(VisibleAreas);
/// Carried in the data; nothing reads it.
NAMED_ENUM(Dependency, None = 0, Environment = 2);

/// A range of whole numbers. A `max` of -1 is no upper bound; a missing one is 0.
struct Limit {
    static constexpr int NO_MAX = -1;

    void Describe(Fields& fields);
    bool Passes(double value) const { return value >= min && (max == NO_MAX || value <= max); }

    int min = 0;
    int max = 0;
};

/// A bound on what the player spent in the last days, in units of the cheapest product's price.
struct PurchaseCoefficientAmountLimit : Limit {
    void Describe(Fields& fields);

    int previousDaysToCheck = 0;
};

struct ActiveDaysCondition {
    void Describe(Fields& fields);
    /// An invalid condition holds for everyone.
    bool IsValid() const {
        return activeDaysCount >= 1 && numberOfDaysToCheck > 0 && numberOfDaysToCheck >= activeDaysCount;
    }

    int activeDaysCount = 0;
    int numberOfDaysToCheck = 0;
};

/// What the purchase history must look like. Each absent part holds.
struct PurchaseConditions {
    void Describe(Fields& fields);

    int purchaseCount = 0;
    float singleGoldToBundleRatio = 0;
    std::optional<Limit> daysSinceLastPurchase;
    std::optional<Limit> activeDaysSinceLastPurchase;
    std::optional<Limit> daysSinceLastNonPurchasedOfferSeen;
    std::optional<Limit> daysSinceLastPurchasedOfferSeen;
    std::vector<PurchaseCoefficientAmountLimit> purchaseCoefficientAmountLimits;
};

/// Who may see an offer.
struct Conditions {
    void Describe(Fields& fields);

    AppVersionDatas versionData;
    std::optional<Limit> level;
    std::optional<ActiveDaysCondition> activeDaysCondition;
    std::optional<PurchaseConditions> purchaseConditions;
    int loseStreak = 0;
    int loseStreakInSession = 0;
    int amountOfGoldSpent = 0;
    /// A set of `Tier` flags; -1 is every tier.
    int targetTiers = -1;
};

/// What the last check of the calendar found for an offer; read at once by the offer that it creates.
struct CachedActivationData {
    void Describe(Fields& fields);

    int seconds = 0;
    DateTime start;
    DateTime finish;
};

/// The definition of one special offer: what it sells, where it shows and for whom. The same record stands in the
/// calendar and in the stored state.
class SpecialOfferInfo : public Object {
public:
    void Describe(Fields& fields) override;

    const std::string& ProductID() const;
    /// Every condition but the dates: version, tier, level, product, lose streaks, gold spent, active days, purchases.
    bool IsReadyToCheckDateCondition() const;
    bool HasArea(VisibleAreas area) const { return (visibleAreas & area) == area && area != VisibleAreas::None; }

    std::string ID;
    std::string groupID;
    int priority = 0;
    SpecialOfferType offerType = SpecialOfferType::Local;
    Dependency dependency = Dependency::None;
    std::shared_ptr<InAppProduct> inAppProduct;
    /// JSON of the data that the offer's type needs: its skin, or the three-tier offer's segment.
    std::string offerSpecificData;
    /// When not 0, the offer lasts this long from its start instead of to the end of its window.
    int minutes = 0;
    VisibleAreas visibleAreas = VisibleAreas::None;
    Gifts::ConsumableItems consumableItems;
    Conditions conditions;
    CachedActivationData cachedActivationData;
};

/// What a window of the calendar may carry in its `eventSpecificData`: the offer's type and data for that window.
struct SpecialOfferPeriodData {
    void Describe(Fields& fields);

    SpecialOfferType offerType = SpecialOfferType::Local;
    std::string offerSpecificData;
};

namespace SpecialOffers {

/// Nothing for a text that holds no such record.
std::optional<SpecialOfferPeriodData> ReadPeriodData(std::string_view text);

} // namespace SpecialOffers
