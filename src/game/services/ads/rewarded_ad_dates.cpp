/*
 * Keeps a stored count of the videos watched today, by type. Both Add and Count first drop other
 * days, so the size of a type's list is its count for today.
 */
#include "game/services/ads/rewarded_ad_dates.h"

#include "game/foundation/storage/stored_record.h"

namespace Ads {

RewardedAdDates RewardedAdDates::Load() {
    return QZPlayerPrefs::GetRecord<RewardedAdDates>(PlayerprefKeys::rewardedAdDates).value_or(RewardedAdDates());
}

void RewardedAdDates::Describe(Fields& fields) {
    fields("adDatesList", adDatesList);
}

void RewardedAdDates::AdDates::Describe(Fields& fields) {
    fields("rewardedAdType", rewardedAdType);
    fields("dates", dates);
}

void RewardedAdDates::Add(RewardedAdType type, int today) {
    KeepOnly(today);
    const auto entry = std::ranges::find(adDatesList, type, &AdDates::rewardedAdType);
    if (entry == adDatesList.end()) {
        // The first watch of a type creates its entry, already holding today.
        adDatesList.push_back({type, {today}});
    } else {
        entry->dates.push_back(today);
    }
    Save();
}

int RewardedAdDates::Count(RewardedAdType type, int today) {
    KeepOnly(today);
    const auto entry = std::ranges::find(adDatesList, type, &AdDates::rewardedAdType);
    return entry == adDatesList.end() ? 0 : static_cast<int>(entry->dates.size());
}

void RewardedAdDates::KeepOnly(int today) {
    std::size_t dropped = 0;
    for (AdDates& entry : adDatesList) {
        // With today as 42, the days 41, 41 and 42 shrink to one. An emptied entry stays in the
        // list and counts as 0.
        dropped += std::erase_if(entry.dates, [today](int day) { return day != today; });
    }
    // Skips the write when nothing was dropped, so that a mere count seldom touches storage.
    if (dropped > 0) {
        Save();
    }
}

void RewardedAdDates::Save() const {
    QZPlayerPrefs::SetRecord(PlayerprefKeys::rewardedAdDates, *this);
}

} // namespace Ads
