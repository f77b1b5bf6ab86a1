/*
 * Decides whether a player qualifies for a special offer, and maps the offer's records to named
 * fields. `IsReadyToCheckDateCondition` gathers the player's state, such as session days, level
 * and lose streaks, and joins small checks that each answer for one part of `Conditions`. The
 * purchase checks share one copy of the purchase history and one of the offer system's state, both
 * taken in `CheckPurchaseConditions`. The calendar's dates play no part here.
 */
#include "game/shop/special_offers/special_offer_info.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/foundation/extensions/versions.h"
#include "game/foundation/progress/session_data.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/shop/products/in_app_product_mapper.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/special_offers/special_offer_data.h"
#include "game/shop/special_offers/special_offer_system.h"

REGISTER_TYPE(SpecialOfferInfo);

void Limit::Describe(Fields& fields) {
    fields("min", min);
    fields("max", max);
}

void PurchaseCoefficientAmountLimit::Describe(Fields& fields) {
    // The base call puts `min` and `max` in the same record as the number of days; without it the
    // limit would stay at 0 to 0.
    Limit::Describe(fields);
    fields("previousDaysToCheck", previousDaysToCheck);
}

void ActiveDaysCondition::Describe(Fields& fields) {
    fields("activeDaysCount", activeDaysCount);
    fields("numberOfDaysToCheck", numberOfDaysToCheck);
}

void PurchaseConditions::Describe(Fields& fields) {
    fields("purchaseCount", purchaseCount);
    fields("singleGoldToBundleRatio", singleGoldToBundleRatio);
    fields("daysSinceLastPurchase", daysSinceLastPurchase);
    fields("activeDaysSinceLastPurchase", activeDaysSinceLastPurchase);
    fields("daysSinceLastNonPurchasedOfferSeen", daysSinceLastNonPurchasedOfferSeen);
    fields("daysSinceLastPurchasedOfferSeen", daysSinceLastPurchasedOfferSeen);
    fields("purchaseCoefficientAmountLimits", purchaseCoefficientAmountLimits);
}

void Conditions::Describe(Fields& fields) {
    fields("versionData", versionData);
    fields("level", level);
    fields("activeDaysCondition", activeDaysCondition);
    fields("purchaseConditions", purchaseConditions);
    fields("loseStreak", loseStreak);
    fields("loseStreakInSession", loseStreakInSession);
    fields("amountOfGoldSpent", amountOfGoldSpent);
    fields("targetTiers", targetTiers);
}

void CachedActivationData::Describe(Fields& fields) {
    fields("seconds", seconds);
    fields("start", start);
    fields("finish", finish);
}

void SpecialOfferInfo::Describe(Fields& fields) {
    fields("ID", ID);
    fields("groupID", groupID);
    fields("priority", priority);
    fields("offerType", offerType);
    fields("dependency", dependency);
    fields("inAppProduct", inAppProduct);
    fields("offerSpecificData", offerSpecificData);
    fields("minutes", minutes);
    fields("visibleAreas", visibleAreas);
    fields("consumableItems", consumableItems);
    fields("conditions", conditions);
    fields("cachedActivationData", cachedActivationData);
}

void SpecialOfferPeriodData::Describe(Fields& fields) {
    fields("offerType", offerType);
    fields("offerSpecificData", offerSpecificData);
}

namespace {

/// Dates of the history and of the stored state are in UTC, and so is this.
double DaysSince(DateTime date) {
    // The fraction is kept, so 3 days and 12 hours give 3.5, which a `max` of 3 rejects.
    return (Clock::UtcNow() - date.ToUniversalTime()).TotalDays();
}

// The tier's bit is tested against the offer's mask: -1 has every bit set, while 0 admits nobody.
// A player whose tier is unknown counts as `Tier3`.
bool CheckTier(const Conditions& conditions) {
    const Tier tier = Extensions::GetTier().value_or(Tier::Tier3);
    return (conditions.targetTiers & static_cast<int>(tier)) != 0;
}

// A missing or invalid condition lets everyone pass, but a valid one fails when no session days
// are stored. If 3 active days out of 7 are asked for, a player with 2 is turned away.
bool CheckActiveDays(const Conditions& conditions, const std::optional<SessionDaysData>& sessionDays) {
    const auto& condition = conditions.activeDaysCondition;
    if (!condition || !condition->IsValid()) {
        return true;
    }
    return sessionDays && sessionDays->GetActiveDaysCount(condition->numberOfDaysToCheck) >= condition->activeDaysCount;
}

// One passing limit is enough here, while the other purchase checks must all hold. Each limit sums
// over its own number of days, so bounds for 7 and for 30 days can stand side by side as
// alternatives.
bool CheckSpending(const PurchaseConditions& conditions, const InAppPurchaseData& history) {
    const auto& limits = conditions.purchaseCoefficientAmountLimits;
    return limits.empty() || std::ranges::any_of(limits, [&history](const PurchaseCoefficientAmountLimit& limit) {
               return limit.Passes(history.GetTotalPurchaseCoefficientAmount(limit.previousDaysToCheck));
           });
}

bool CheckDaysSinceLastPurchase(const PurchaseConditions& conditions, const InAppPurchaseData& history) {
    if (!conditions.daysSinceLastPurchase) {
        return true;
    }
    const std::optional<DateTime> lastPurchase = history.GetLastPurchaseDate();
    // Without a purchase there is no date to measure, so `min` alone decides: 0 lets the player
    // in, 1 or more asks for an earlier purchase and keeps them out.
    if (!lastPurchase) {
        return conditions.daysSinceLastPurchase->min == 0;
    }
    return conditions.daysSinceLastPurchase->Passes(DaysSince(*lastPurchase));
}

// Counts days on which the player was active, not calendar days. Without a purchase `min` decides,
// as in `CheckDaysSinceLastPurchase`; with a purchase but no stored session days the check fails.
bool CheckActiveDaysSinceLastPurchase(const PurchaseConditions& conditions, const InAppPurchaseData& history,
                                      const std::optional<SessionDaysData>& sessionDays) {
    if (!conditions.activeDaysSinceLastPurchase) {
        return true;
    }
    const std::optional<DateTime> lastPurchase = history.GetLastPurchaseDate();
    if (!lastPurchase) {
        return conditions.activeDaysSinceLastPurchase->min == 0;
    }
    // Session days are days of the local year.
    const int dayOfYear = lastPurchase->ToLocalTime().DayOfYear();
    return sessionDays && conditions.activeDaysSinceLastPurchase->Passes(sessionDays->GetActiveDaysSince(dayOfYear));
}

// A missing date passes whatever the limit says, even with a `min` above 0. The purchase dates are
// treated more strictly, as there a missing one passes only with a `min` of 0.
bool CheckDaysSinceSeen(const std::optional<Limit>& limit, const std::optional<DateTime>& seen) {
    return !limit || !seen || limit->Passes(DaysSince(*seen));
}

bool CheckPurchaseConditions(const Conditions& conditions, const std::optional<SessionDaysData>& sessionDays) {
    if (!conditions.purchaseConditions) {
        return true;
    }
    const PurchaseConditions& purchase = *conditions.purchaseConditions;
    const InAppPurchaseData history = InAppPurchaseController::InAppPurchaseData();
    const auto& system = SpecialOfferSystem::Instance();
    // The offer system may not exist, in which case a default state takes its place.
    const SpecialOfferDatas state = system ? system->SpecialOfferDatas() : SpecialOfferDatas();
    using InAppProducts::Category;
    // The chain stops at the first check that fails. `purchaseCount` is a lower bound: with 2, a
    // history of 2 or more purchases passes. The seen times are the ones `RemoveSpecialOffer`
    // writes when an offer leaves the system.
    return history.GetRatioByCategory(Category::HardCurrency, Category::Bundle) >= purchase.singleGoldToBundleRatio &&
           static_cast<int>(history.purchases.size()) >= purchase.purchaseCount && CheckSpending(purchase, history) &&
           CheckDaysSinceLastPurchase(purchase, history) &&
           CheckActiveDaysSinceLastPurchase(purchase, history, sessionDays) &&
           CheckDaysSinceSeen(purchase.daysSinceLastNonPurchasedOfferSeen, state.lastSeenNonPurchasedOfferTime) &&
           CheckDaysSinceSeen(purchase.daysSinceLastPurchasedOfferSeen, state.lastSeenPurchasedOfferTime);
}

} // namespace

const std::string& SpecialOfferInfo::ProductID() const {
    // The method returns a reference, so the empty answer must outlive the call; a local string
    // would be gone before the caller read it.
    static const std::string none;
    return inAppProduct ? inAppProduct->name : none;
}

bool SpecialOfferInfo::IsReadyToCheckDateCondition() const {
    if (!Extensions::IsValidVersion(conditions.versionData)) {
        return false;
    }
    // Testing the key first keeps "no record" apart from a default record, and the active-day
    // checks fail on the former.
    const std::optional<SessionDaysData> sessionDays =
        QZPlayerPrefs::HasKey(PlayerprefKeys::sessionDaysData) ? std::optional(SessionDaysData::Load()) : std::nullopt;
    const auto& user = UserDataController::Instance();
    // Without user data the level counts as 0, so a level limit with a `min` above 0 fails.
    const int level = user ? user->lastSubmittedLevel : 0;
    const auto& ranking = UserRankingSystem::Instance();
    // An offer without a product passes here. `IsMappable` in the offer system is stricter and
    // turns it away, except for the three-tier type.
    const bool isProductKnown = !inAppProduct || InAppProductMapper::Instance()->GetInAppProduct(inAppProduct, false);
    // Both lose-streak conditions hold when there is no ranking system. The streaks and the gold
    // are lower bounds: a `loseStreak` of 3 passes from 3 tries on.
    return CheckTier(conditions) && (!conditions.level || conditions.level->Passes(level)) && isProductKnown &&
           (!ranking || ranking->LevelTryCount() >= conditions.loseStreak) &&
           (!ranking || ranking->LevelTryCountInSession() >= conditions.loseStreakInSession) &&
           QZPlayerPrefs::GetInt(PlayerprefKeys::amountOfGoldSpent, 0) >= conditions.amountOfGoldSpent &&
           CheckActiveDays(conditions, sessionDays) && CheckPurchaseConditions(conditions, sessionDays);
}

namespace SpecialOffers {

std::optional<SpecialOfferPeriodData> ReadPeriodData(std::string_view text) {
    // Empty text means a window without data of its own, and it never reaches the parser.
    return text.empty() ? std::nullopt : Json::TryRead<SpecialOfferPeriodData>(text);
}

} // namespace SpecialOffers
