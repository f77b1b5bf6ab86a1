/*
 * Reads the calendar text and tells which window of an offer can start now. Parse unpacks the
 * text, drops items without an offer and sorts the rest. IsReadyToActivate goes through one item's
 * windows for the week, asks the stored state which have run, and leaves the times it found in the
 * shared offer info. The remaining methods edit periods and items in place.
 */
#include "game/shop/special_offers/special_offer_calendar.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "game/foundation/gzip_compressor.h"
#include "game/shop/special_offers/special_offer_data.h"

namespace {

/// A window that closes sooner is not worth starting.
constexpr double MIN_MINUTES_LEFT = 10;

std::optional<SpecialOfferCalendar> TryRead(std::string_view json) {
    std::optional<SpecialOfferCalendar> calendar = Json::TryRead<SpecialOfferCalendar>(json);
    // A record that is not an object reads as nothing, and so does one that names no offers at all.
    if (calendar &&
        std::ranges::any_of(calendar->calendarItems, [](const auto& item) { return !item.specialOfferInfo; })) {
        // Parse sorts by priority through this pointer, so an item without one must not get that
        // far.
        std::erase_if(calendar->calendarItems, [](const auto& item) { return !item.specialOfferInfo; });
    }
    return calendar;
}

std::optional<SpecialOfferCalendar> TryReadCompressed(std::string_view text) {
    try {
        // Text that unpacks but does not read as a calendar also gives nothing; exceptions of
        // other types pass on to the caller.
        return TryRead(GzipCompressor::Decompress(text));
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

} // namespace

SpecialOfferCalendarItem::SpecialOfferCalendarItem(PeriodType periodType, std::vector<DateInfoPeriod> dateInfoPeriods)
    : periodType(periodType), dateInfoPeriods(std::move(dateInfoPeriods)) {
    AddNewDateInfoPeriod();
}

void SpecialOfferCalendarItem::Describe(Fields& fields) {
    fields("specialOfferInfo", specialOfferInfo);
    fields("periodType", periodType);
    fields("dateInfoPeriods", dateInfoPeriods);
    fields("selectedDateInfoPeriod", selectedDateInfoPeriod);
}

const std::vector<DateInfo>& SpecialOfferCalendarItem::GetDateInfos(DateTime now) const {
    // Static because the returned reference must outlive the call.
    static const std::vector<DateInfo> none;
    return dateInfoPeriods.empty() ? none : DateInfosOfWeek(dateInfoPeriods, none, now);
}

std::optional<DateInfo> SpecialOfferCalendarItem::IsReadyToActivate(DateTime now,
                                                                    const SpecialOfferDatas& state) const {
    if (!specialOfferInfo || !specialOfferInfo->IsReadyToCheckDateCondition()) {
        return std::nullopt;
    }
    SpecialOfferInfo& info = *specialOfferInfo;
    for (const DateInfo& window : GetDateInfos(now)) {
        // The window's own rules: its day, the length of a whole month, and the months that lack its day.
        const std::optional<DateWindow> open = window.OpenWindow(periodType, now);
        // The window's start identifies a run, so an offer that ended early stays out until a
        // window with another start opens.
        if (!open || state.IsFinished(info.ID, open->start)) {
            continue;
        }
        DateTime finish = open->finish;
        // A set length counts from now and replaces the window's finish: with 120 minutes, a
        // window closing in 5 hours gives 7200 seconds left. With 0 the window's own finish
        // stands.
        if (info.minutes != 0 && now < finish) {
            finish = now.AddMinutes(info.minutes);
        }
        if ((finish - now).TotalMinutes() > MIN_MINUTES_LEFT) {
            // Written through the shared pointer, so this const method does change the info, and
            // each success overwrites the data of the one before.
            info.cachedActivationData = {static_cast<int>((finish - now).TotalSeconds()), open->start, finish};
            return window;
        }
    }
    return std::nullopt;
}

void SpecialOfferCalendarItem::AddNewDateInfoPeriod() {
    dateInfoPeriods.emplace_back();
    selectedDateInfoPeriod = static_cast<int>(dateInfoPeriods.size()) - 1;
}

void SpecialOfferCalendarItem::AddDateInfo() {
    if (selectedDateInfoPeriod < 0 || selectedDateInfoPeriod >= static_cast<int>(dateInfoPeriods.size())) {
        return;
    }
    auto& windows = dateInfoPeriods[selectedDateInfoPeriod].dateInfos;
    Log::Error("Add Date Info: {} {}DateInfos: {}", dateInfoPeriods.size(), selectedDateInfoPeriod, windows.size());
    windows.push_back({.startDay = 1, .duration = 1});
}

void SpecialOfferCalendarItem::RemoveDateInfoPeriod(int index) {
    if (index < 0 || index >= static_cast<int>(dateInfoPeriods.size())) {
        return;
    }
    dateInfoPeriods.erase(dateInfoPeriods.begin() + index);
    if (selectedDateInfoPeriod >= static_cast<int>(dateInfoPeriods.size())) {
        // Cast before subtracting, as an unsigned 0 - 1 would wrap. With the last of three periods
        // selected, removing one selects index 1; removing the only period selects 0, which
        // AddDateInfo rejects while the list is empty.
        selectedDateInfoPeriod = std::max(0, static_cast<int>(dateInfoPeriods.size()) - 1);
    }
}

SpecialOfferCalendar SpecialOfferCalendar::Parse(std::string_view text) {
    std::optional<SpecialOfferCalendar> calendar = TryReadCompressed(text);
    if (calendar) {
        Log::Info("SpecialOfferCalendar Parsed from GZip!");
    } else {
        // The calendar may come as plain JSON, which is then tried next: only both failing is a fault.
        Log::Info("SpecialOfferCalendar can not be Parsed from GZip!");
        calendar = TryRead(text);
        if (calendar) {
            Log::Info("SpecialOfferCalendar Parsed from Json!");
        } else {
            Log::Error("SpecialOfferCalendar can not be Parsed from Json!");
            calendar.emplace();
        }
    }
    // Stable, so offers of equal priority keep the order in which they were sent.
    std::ranges::stable_sort(calendar->calendarItems, std::greater{},
                             [](const SpecialOfferCalendarItem& item) { return item.specialOfferInfo->priority; });
    return *calendar;
}

void SpecialOfferCalendar::Describe(Fields& fields) {
    fields("calendarItems", calendarItems);
    fields("disabledSpecialOffers", disabledSpecialOffers);
}

SpecialOfferCalendarItem& SpecialOfferCalendar::AddSpecialOfferCalendarItem(PeriodType periodType) {
    // The reference holds only until the list next changes, and the new item still needs its
    // specialOfferInfo.
    return calendarItems.emplace_back(periodType, std::vector<DateInfoPeriod>{});
}

void SpecialOfferCalendar::RemoveSpecialOfferCalendarItem(const SpecialOfferCalendarItem* item) {
    // Matched by address, so the pointer must come from this very list; a copy of an item removes
    // nothing.
    std::erase_if(calendarItems, [item](const SpecialOfferCalendarItem& entry) { return &entry == item; });
}
