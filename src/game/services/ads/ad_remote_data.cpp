/*
 * Holds the remote ad settings and picks the entry that fits the player's tier and campaign.
 * `AdRemoteData::Args` makes the choice on first use and keeps a copy, and the lookups for limits,
 * extra moves and intervals then run on that one entry.
 */
#include "game/services/ads/ad_remote_data.h"

#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "game/economy/gifts/gift_items.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/country_tiers.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/tracking/custom_properties.h"

namespace Ads {

namespace {

constexpr int DEFAULT_INTERVAL = 3;

} // namespace

void RewardedAdTypeData::Describe(Fields& fields) {
    fields("rewardedAdType", rewardedAdType);
    fields("watchableAdLimit", watchableAdLimit);
}

void ExtraMoveData::Describe(Fields& fields) {
    fields("moveCount", moveCount);
    fields("bonusItems", bonusItems);
}

// False for a missing bonus, for one measured in time and for an amount below 1.
bool ExtraMoveData::HasCountedBonus() const {
    return bonusItems && !bonusItems->IsTimeBased() && bonusItems->Amount() >= 1;
}

void AdRemoteDataArgs::Describe(Fields& fields) {
    fields("campaignNames", campaignNames);
    fields("tier", tier);
    fields("isAdsActive", isAdsActive);
    fields("isInterstitialAdActive", isInterstitialAdActive);
    fields("interstitialAdFirstLevel", interstitialAdFirstLevel);
    fields("interstitialLevelsAndIntervals", interstitialLevelsAndIntervals);
    fields("minSecondsBetweenInterstitialAds", minSecondsBetweenInterstitialAds);
    fields("maxSecondsBetweenInterstitialAds", maxSecondsBetweenInterstitialAds);
    fields("interstitialFirstShowSecondsOnSession", interstitialFirstShowSecondsOnSession);
    fields("isRewardedAdActive", isRewardedAdActive);
    fields("rewardedAdFirstLevel", rewardedAdFirstLevel);
    fields("rewardedAdTypeDataList", rewardedAdTypeDataList);
    fields("extraMoveRewardedDataList", extraMoveRewardedDataList);
}

// A type that is not listed gets 0, which `CheckPreviouslyWatchedAdDates` turns into a refusal. If
// a type is listed twice, the first entry counts.
int AdRemoteDataArgs::GetWatchableAdLimit(RewardedAdType type) const {
    const auto entry = std::ranges::find(rewardedAdTypeDataList, type, &RewardedAdTypeData::rewardedAdType);
    return entry == rewardedAdTypeDataList.end() ? 0 : entry->watchableAdLimit;
}

// Steps count from 0, and a negative index makes `at` throw. All steps share the daily cap of
// `ExtraMove`, and a listed step may itself be empty.
std::optional<ExtraMoveData> AdRemoteDataArgs::GetExtraMoveData(int index) const {
    if (index >= std::ssize(extraMoveRewardedDataList) ||
        !BaseAdManager::Instance()->CheckPreviouslyWatchedAdDates(RewardedAdType::ExtraMove)) {
        return std::nullopt;
    }
    return extraMoveRewardedDataList.at(index);
}

// Walks the pairs from the last to the first and takes the first whose level has been reached.
// With "0,5,40,2", 25 played levels skip the pair at 40 and give 5, while 40 levels give 2. This
// relies on ascending levels.
int AdRemoteDataArgs::GetInterstitialInterval(int playedLevels) const {
    const std::vector<std::string> parts = Strings::Split(interstitialLevelsAndIntervals, ',');
    if (parts.empty() || parts.size() % 2 != 0) {
        QZDebugger::LogError("String element format is not correct");
        return DEFAULT_INTERVAL;
    }
    // Four parts start at index 2 and go on to 0. `std::ssize` is signed, so the index can drop
    // below zero and end the loop.
    for (auto index = std::ssize(parts) - 2; index >= 0; index -= 2) {
        const std::optional<int> firstLevel = Numbers::TryParseInt(parts[index]);
        const std::optional<int> interval = Numbers::TryParseInt(parts[index + 1]);
        // An unreadable pair is passed over, and the next lower one may still decide.
        if (!firstLevel || !interval) {
            QZDebugger::LogError("Failed to parse string elements to integers.");
        } else if (*firstLevel <= playedLevels) {
            return *interval;
        }
    }
    return DEFAULT_INTERVAL;
}

void AdRemoteData::Describe(Fields& fields) {
    fields("adRemoteData", adRemoteData);
}

// A campaign code that arrives after the first call changes nothing for this object. A player
// without a known tier counts as `Tier1`.
const AdRemoteDataArgs& AdRemoteData::Args() const {
    if (!selected) {
        const Value code = CustomProperties::GetProperty(CustomPropertyKey::AFCAMPAIGNCODE);
        selected = Select(static_cast<int>(Extensions::GetTier().value_or(Tier::Tier1)),
                          code.IsText() ? std::optional(code.AsText()) : std::nullopt);
    }
    return *selected;
}

// Tiers are compared as bits: an entry with 6 serves tiers 2 and 4, but not 1. List order decides
// between several fitting entries.
AdRemoteDataArgs AdRemoteData::Select(int tier, const std::optional<std::string>& campaignCode) const {
    const auto servesTier = [&](const AdRemoteDataArgs& entry) { return (entry.tier & tier) != 0; };
    const auto servesPlayer = [&](const AdRemoteDataArgs& entry) {
        const auto& names = entry.campaignNames;
        // A player without a campaign code fits only entries that name no campaign.
        return servesTier(entry) && (campaignCode ? std::ranges::count(names, *campaignCode) > 0 : names.empty());
    };
    auto entry = std::ranges::find_if(adRemoteData, servesPlayer);
    if (entry == adRemoteData.end()) {
        // If nothing fits both, the tier alone decides, even if that entry names other campaigns.
        // With no such entry either, the defaults keep ads off.
        entry = std::ranges::find_if(adRemoteData, servesTier);
    }
    return entry == adRemoteData.end() ? AdRemoteDataArgs() : *entry;
}

} // namespace Ads
