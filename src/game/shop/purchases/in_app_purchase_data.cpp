/*
 * Answers questions about the player as a buyer from the purchase list kept in the preferences.
 * Load reads the stored record and falls back to an empty history, and the counts, sums and dates
 * are worked out from the list at each call. Limited searches take their range from Newest, and
 * the questions about time rely on Purchase::Date to turn the stored text into UTC.
 */
#include "game/shop/purchases/in_app_purchase_data.h"

#include "engine/core/clock.h"
#include "engine/platform/preferences.h"
#include "game/foundation/storage/stored_record.h"
#include "game/shop/purchases/in_app_purchase_controller.h"

namespace {

// Built during static initialisation; it ties the history's key to a test that the text reads as
// such a record.
const Preferences::TextRule purchasesRule(PlayerprefKeys::inAppPurchaseData,
                                          QZPlayerPrefs::ReadsAsRecord<InAppPurchaseData>);

std::span<const Purchase> Newest(std::span<const Purchase> purchases, int count) {
    if (count == InAppPurchaseData::WHOLE_HISTORY) {
        return purchases;
    }
    // Clamped because a span may not be asked for more than it holds: of 3 purchases, a count of
    // 10 gives all 3, and 0 or -5 gives none.
    return purchases.last(std::clamp(count, 0, static_cast<int>(purchases.size())));
}

} // namespace

// The names are the keys of the stored record, so a renamed one no longer matches existing saves.
void Purchase::Describe(Fields& fields) {
    fields("packageID", packageID);
    fields("bundleID", bundleID);
    fields("specialOfferID", specialOfferID);
    fields("date", date);
    fields("orderID", orderID);
    fields("priceCoefficient", priceCoefficient);
    fields("packageItems", packageItems);
    fields("multiplier", multiplier);
    fields("lastSubmittedLevel", lastSubmittedLevel);
}

// The category is not stored with the purchase but looked up by name, so it follows the catalog as
// it is now.
std::optional<InAppProducts::Category> Purchase::Category() const {
    const auto product = InAppPurchaseController::Instance()->GetInAppProduct(packageID);
    return product ? std::optional(product->category) : std::nullopt;
}

std::optional<DateTime> Purchase::Date() const {
    const std::optional<DateTime> parsed = DateTime::TryParse(date);
    if (!parsed) {
        return std::nullopt;
    }
    // A local time is converted, while one without a zone is merely marked as UTC: 10:00 stays
    // 10:00.
    return parsed->Kind() == DateTimeKind::Local ? parsed->ToUniversalTime() : parsed->WithKind(DateTimeKind::Utc);
}

bool Purchase::ConsistsItem(Gifts::ConsumableItemType type) const {
    return std::ranges::any_of(packageItems, [type](const auto& item) { return item && item->giftType == type; });
}

InAppPurchaseData InAppPurchaseData::Load() {
    return QZPlayerPrefs::GetRecord<InAppPurchaseData>(PlayerprefKeys::inAppPurchaseData).value_or(InAppPurchaseData());
}

void InAppPurchaseData::Describe(Fields& fields) {
    fields("purchases", purchases);
}

bool InAppPurchaseData::ContainsOrder(std::string_view orderID) const {
    return !orderID.empty() && std::ranges::count(purchases, orderID, &Purchase::orderID) > 0;
}

int InAppPurchaseData::GetPurchaseCountByPackage(std::string_view packageID, int limitedSearch) const {
    return static_cast<int>(std::ranges::count(Newest(purchases, limitedSearch), packageID, &Purchase::packageID));
}

int InAppPurchaseData::GetPurchaseCountByConsumableItem(Gifts::ConsumableItemType type, int limitedSearch) const {
    const auto holdsItem = [type](const Purchase& purchase) { return purchase.ConsistsItem(type); };
    return static_cast<int>(std::ranges::count_if(Newest(purchases, limitedSearch), holdsItem));
}

float InAppPurchaseData::GetTotalPurchaseCoefficientAmount(int previousDaysToCheck) const {
    float total = 0;
    for (const Purchase& purchase : purchases) {
        const std::optional<DateTime> date = purchase.Date();
        // Below 1 the date is not considered, so purchases with an unreadable one count too; from
        // 1 on they are left out. With 7, a purchase 6.9 days old counts and one 7.1 days old does
        // not.
        if (previousDaysToCheck < 1 || (date && (Clock::UtcNow() - *date).TotalDays() <= previousDaysToCheck)) {
            total += purchase.priceCoefficient;
        }
    }
    return std::ceil(total);
}

// A purchase whose product has left the catalog counts on both sides. With 2 purchases in the
// first categories, 4 in the second and 1 unknown, the result is 3 / 5 = 0.6.
float InAppPurchaseData::GetRatioByCategory(InAppProducts::Category first, InAppProducts::Category second) const {
    const auto countWithin = [this](InAppProducts::Category categories) {
        return static_cast<float>(std::ranges::count_if(purchases, [categories](const Purchase& purchase) {
            const auto category = purchase.Category();
            return !category || HasAllFlags(categories, *category);
        }));
    };
    const float divisor = countWithin(second);
    return divisor > 0 ? countWithin(first) / divisor : 0;
}

float InAppPurchaseData::GetMostExpensivePurchasePrice() const {
    float highest = 0;
    for (const Purchase& purchase : purchases) {
        highest = std::max(highest, purchase.priceCoefficient);
    }
    return highest;
}

std::optional<DateTime> InAppPurchaseData::GetLastPurchaseDate(std::string_view packageID) const {
    for (auto purchase = purchases.rbegin(); purchase != purchases.rend(); ++purchase) {
        // For a named package, entries with an unreadable date are passed over in favour of an
        // older one. Without a name the newest entry alone decides, even if its date cannot be
        // read.
        if (packageID.empty() || (purchase->packageID == packageID && purchase->Date())) {
            return purchase->Date();
        }
    }
    return std::nullopt;
}

int InAppPurchaseData::GetNumberOfDaysSinceLastPurchase() const {
    const std::optional<DateTime> last = GetLastPurchaseDate();
    // An unreadable date on the newest purchase gives the same result as an empty history.
    return last ? (Clock::UtcNow() - *last).Days() : std::numeric_limits<int>::max();
}
