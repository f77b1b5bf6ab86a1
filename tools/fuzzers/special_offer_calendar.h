#pragma once

// What the special-offer fuzzers check of any calendar that the game server could send: reading it never fails but
// into an empty calendar; its items all name an offer and come highest priority first; every open window holds the
// moment it was asked for; and the names that become the cache folder of a styled offer stay inside that cache.

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/shop/special_offers/special_offer_calendar.h"
#include "game/shop/special_offers/stylized_special_offer.h"

#include <cstdio>
#include <cstdlib>

namespace special_offer_fuzzing {

inline void Expect(bool isTrue, std::string_view what) {
    if (!isTrue) {
        fmt::print(stderr, "{}\n", what);
        std::abort();
    }
}

/// A Sunday, a leap day and the last hour of a year, each in the morning before and after the windows open.
inline const DateTime MOMENTS[] = {DateTime::Utc(2026, 3, 15, 7), DateTime::Utc(2026, 3, 15, 9),
                                   DateTime::Utc(2028, 2, 29, 12), DateTime::Utc(2027, 12, 31, 23)};

inline void CheckStyle(const std::string& offerID, const std::string& styleText) {
    const auto style = Json::TryRead<StylizedSpecialOfferData>(styleText);
    if (!style) {
        return;
    }
    (void)style->IsSourceAllowed();
    (void)style->SourceURL();
    if (StylizedSpecialOffer::IsSafeName(offerID) && StylizedSpecialOffer::IsSafeName(style->templateID)) {
        const std::filesystem::path root = "cache/SpecialOffers";
        const auto folder = Files::Under(root, {offerID + style->templateID});
        Expect(folder && folder->parent_path() == root, "A safe offer's folder leaves the cache");
    }
}

inline void CheckCalendar(std::string_view text) {
    const SpecialOfferCalendar calendar = SpecialOfferCalendar::Parse(text);
    std::optional<int> lastPriority;
    for (const SpecialOfferCalendarItem& item : calendar.calendarItems) {
        Expect(item.specialOfferInfo != nullptr, "An item names no offer");
        const SpecialOfferInfo& info = *item.specialOfferInfo;
        Expect(!lastPriority || info.priority <= *lastPriority, "The items are not highest priority first");
        lastPriority = info.priority;
        CheckStyle(info.ID, info.offerSpecificData);
        for (const DateTime now : MOMENTS) {
            for (const DateInfo& window : item.GetDateInfos(now)) {
                if (const std::optional<DateWindow> open = window.OpenWindow(item.periodType, now)) {
                    Expect(open->start <= now && now < open->finish, "An open window does not hold its moment");
                }
                if (const auto period = SpecialOffers::ReadPeriodData(window.eventSpecificData)) {
                    CheckStyle(info.ID, period->offerSpecificData);
                }
            }
        }
    }
}

inline void Quieten() {
    // Every bad calendar is logged as an error, which would drown the fuzzer's own report.
    Log::SetFilter(LogLevel::Exception);
}

} // namespace special_offer_fuzzing
