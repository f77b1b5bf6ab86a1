/*
 * Defines the stored record of the daily bonus, the remote settings it is built from and the day
 * arithmetic the calendars count with. A new record gets seven weekly stages from one gift pool,
 * and later weeks refill those stages through Reset. The same Describe methods serve reading and
 * writing, and the claim days pass through LocalDay, which brings back only their calendar date.
 */
#include "game/daily/bonus/daily_bonus_data.h"

#include "engine/core/random.h"
#include "game/foundation/extensions/calendar.h"

namespace DailyBonus {
namespace {

constexpr int DAYS_PER_WEEK = 7;

/// Stored days are written with the offset of the zone they were claimed in. They are read back as the calendar date
/// that was written, so that a change of zone neither adds a day nor takes one away.
void LocalDay(Fields& fields, const char* name, std::optional<DateTime>& day) {
    std::optional<std::string> text = day ? std::optional(day->ToIsoString()) : std::nullopt;
    fields(name, text);
    if (fields.IsReading()) {
        // Cleared first, so that a missing, short or unreadable text leaves no day instead of an
        // old one.
        day.reset();
        if (text && text->size() >= 10) {
            // The first ten characters of the ISO form are year, month and day; the time and the
            // zone offset after them are dropped.
            if (const std::optional<DateTime> date = DateTime::TryParse(text->substr(0, 10))) {
                day = date->Date().WithKind(DateTimeKind::Local);
            }
        }
    }
}

std::shared_ptr<Gifts::Gift> GiftOfDay(const GiftPool& pool, int index) {
    // A pool with fewer gifts than the week has days yields a new, default gift for the rest, not
    // a null pointer.
    return index < static_cast<int>(pool.gifts.size()) ? pool.gifts[index] : std::make_shared<Gifts::Gift>();
}

} // namespace

MonthlyProgressStage::MonthlyProgressStage(int day, std::shared_ptr<Gifts::Gift> gift) : gift(std::move(gift)) {
    requiredScore = day;
}

void MonthlyProgressStage::Describe(Fields& fields) {
    StageInfo::Describe(fields);
    fields("gift", gift);
}

void DailyBonusRemoteInfo::Describe(Fields& fields) {
    fields("isActive", isActive);
    fields("calendarType", calendarType);
    fields("weeklyStagesGiftPoolInfos", weeklyStagesGiftPoolInfos);
    fields("monthlyProgressStages", monthlyProgressStages);
    fields("templateID", templateID);
}

const GiftPool& DailyBonusRemoteInfo::GetRandomGiftPool(int excludePoolIndex, int& randomIndex) const {
    std::vector<int> indices;
    for (int index = 0; index < static_cast<int>(weeklyStagesGiftPoolInfos.size()); ++index) {
        // With three pools and 1 excluded, the draw is between 0 and 2. An index outside the list
        // excludes nothing.
        if (index != excludePoolIndex) {
            indices.push_back(index);
        }
    }
    // A single pool that is excluded is used again. With no pools at all, the at() below throws.
    if (indices.empty()) {
        randomIndex = 0;
    } else {
        randomIndex = indices[Random::Range(0, static_cast<int>(indices.size()))];
    }
    return weeklyStagesGiftPoolInfos.at(randomIndex);
}

void WeeklyProgressStage::Describe(Fields& fields) {
    fields("day", day);
    fields("state", state);
    fields("gift", gift);
    if (fields.IsReading()) {
        // The rules count from 1 to 7, so a stored 0 is read as 1 and a 9 as 7.
        day = std::clamp(day, 1, DAYS_PER_WEEK);
    }
}

// The stage keeps its day; only the gift and the state start over.
void WeeklyProgressStage::Reset(std::shared_ptr<Gifts::Gift> nextGift) {
    gift = std::move(nextGift);
    state = State::NotReached;
}

void WeeklyProgressData::Describe(Fields& fields) {
    fields("calendarType", calendarType);
    LocalDay(fields, "StartTime", StartTime);
    LocalDay(fields, "LastRewardTime", LastRewardTime);
    fields("stages", stages);
    fields("poolIndex", poolIndex);
}

void WeeklyProgressData::Reset(const GiftPool& giftPool, int nextPoolIndex, int nextCalendarType) {
    poolIndex = nextPoolIndex;
    calendarType = nextCalendarType;
    // Without a start the rules take the week as new: its day is 1 and it can be claimed at once.
    StartTime.reset();
    LastRewardTime.reset();
    for (int index = 0; index < static_cast<int>(stages.size()); ++index) {
        // Gifts go by position in the list, not by the stage's day, so the stages must stay in day
        // order.
        stages[index].Reset(GiftOfDay(giftPool, index));
    }
}

void MonthlyProgressData::Describe(Fields& fields) {
    StageBasedData::Describe(fields);
    fields("monthlyProgressStages", monthlyProgressStages);
    LocalDay(fields, "StartTime", StartTime);
}

DailyBonusData::DailyBonusData(const DailyBonusRemoteInfo& remoteInfo, const GiftPool& giftPool) {
    monthlyProgressData.monthlyProgressStages = remoteInfo.monthlyProgressStages;
    weeklyProgressData.calendarType = remoteInfo.calendarType;
    for (int day = 1; day <= DAYS_PER_WEEK; ++day) {
        // Days count from 1 and gifts from 0, so day 3 gets the gift at index 2.
        weeklyProgressData.stages.push_back({.day = day, .gift = GiftOfDay(giftPool, day - 1)});
    }
}

void DailyBonusData::Describe(Fields& fields) {
    fields("monthlyProgressData", monthlyProgressData);
    fields("weeklyProgressData", weeklyProgressData);
}

DateTime StartOfLocalDay(DateTime time) {
    return Extensions::StartOfDailyPeriod(time, 0, false, false).Date().WithKind(DateTimeKind::Local);
}

int DaysBetween(DateTime from, DateTime to) {
    // Compares dates without the time of day: from 23:50 to 00:10 the next morning is 1. The
    // result is negative when the second date is the earlier one.
    return (to.Date() - from.Date()).Days();
}

} // namespace DailyBonus
