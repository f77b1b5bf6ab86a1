#pragma once

#include "game/event_face/date_info.h"
#include "game/shop/special_offers/special_offer_info.h"

struct SpecialOfferDatas;

/// One offer and the windows in which it runs.
struct SpecialOfferCalendarItem {
    SpecialOfferCalendarItem() = default;
    /// Adds one empty period, for editing.
    SpecialOfferCalendarItem(PeriodType periodType, std::vector<DateInfoPeriod> dateInfoPeriods);

    void Describe(Fields& fields);

    /// This week's windows: the periods take turns, a week each.
    const std::vector<DateInfo>& GetDateInfos(DateTime now) const;
    /// Whether the offer may start now: its conditions hold and one of this week's windows is open, has not run it
    /// yet and has more than ten minutes left. Fills the info's `cachedActivationData` with what it found.
    std::optional<DateInfo> IsReadyToActivate(DateTime now, const SpecialOfferDatas& state) const;

    // For editing tools.
    void AddNewDateInfoPeriod();
    void AddDateInfo();
    void RemoveDateInfoPeriod(int index);

    std::shared_ptr<SpecialOfferInfo> specialOfferInfo;
    PeriodType periodType = PeriodType::Monthly;
    std::vector<DateInfoPeriod> dateInfoPeriods;
    int selectedDateInfoPeriod = 0;
};

/// Which offers exist, when they run and for whom. The game server sends it as JSON, or as Base64 of gzipped JSON.
struct SpecialOfferCalendar {
    /// Tries the compressed form, then plain JSON; an empty calendar when neither reads. Items come highest priority
    /// first.
    static SpecialOfferCalendar Parse(std::string_view text);

    void Describe(Fields& fields);

    // For editing tools.
    SpecialOfferCalendarItem& AddSpecialOfferCalendarItem(PeriodType periodType);
    void RemoveSpecialOfferCalendarItem(const SpecialOfferCalendarItem* item);

    std::vector<SpecialOfferCalendarItem> calendarItems;
    /// A live offer with one of these IDs ends as soon as the calendar is read.
    std::vector<std::string> disabledSpecialOffers;
};
