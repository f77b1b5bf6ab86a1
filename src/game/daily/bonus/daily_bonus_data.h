#pragma once

#include "engine/core/date_time.h"
#include "engine/core/named_enum.h"
#include "game/economy/gifts/gift.h"
#include "game/foundation/stages/stage_based.h"

#include <memory>
#include <optional>
#include <vector>

namespace DailyBonus {

NAMED_ENUM(CalendarType, CalendarWithRestart, CalendarWithMissingDays, CalendarWithoutRestart);
NAMED_ENUM(State, NotReached, Collected, Missing);

/// Seven gifts, one for each day of a week.
struct GiftPool {
    void Describe(Fields& fields) { fields("gifts", gifts); }

    std::vector<std::shared_ptr<Gifts::Gift>> gifts;
};

/// A stage of the monthly progress: so many more claimed days earn its gift.
struct MonthlyProgressStage : StageInfo {
    MonthlyProgressStage() = default;
    MonthlyProgressStage(int day, std::shared_ptr<Gifts::Gift> gift);

    void Describe(Fields& fields);
    void Reset(std::shared_ptr<Gifts::Gift> nextGift) { gift = std::move(nextGift); }

    std::shared_ptr<Gifts::Gift> gift;
};

using MonthlyProgressStages = Collection<MonthlyProgressStage>;

/// What the remote configuration says of the daily bonus.
struct DailyBonusRemoteInfo {
    void Describe(Fields& fields);

    /// A pool other than the excluded one, drawn at random, and its index. With a single pool that pool serves again,
    /// so that the week can still start afresh.
    const GiftPool& GetRandomGiftPool(int excludePoolIndex, int& randomIndex) const;

    bool isActive = false;
    int calendarType = 0;
    std::vector<GiftPool> weeklyStagesGiftPoolInfos;
    std::shared_ptr<MonthlyProgressStages> monthlyProgressStages;
    std::string templateID;
};

struct WeeklyProgressStage {
    void Describe(Fields& fields);
    void Reset(std::shared_ptr<Gifts::Gift> nextGift);

    int day = 1;
    State state = State::NotReached;
    std::shared_ptr<Gifts::Gift> gift;
};

/// The current week. Its times are the starts of local days, kept as the calendar dates they were written on.
struct WeeklyProgressData {
    void Describe(Fields& fields);
    void Reset(const GiftPool& giftPool, int nextPoolIndex, int nextCalendarType);

    int calendarType = 0;
    std::optional<DateTime> StartTime;
    std::optional<DateTime> LastRewardTime;
    std::vector<WeeklyProgressStage> stages;
    int poolIndex = 0;
};

/// Claimed days of the present monthly cycle, and the stages that they fill.
struct MonthlyProgressData : StageBasedData {
    void Describe(Fields& fields);
    void Reset() { currentStage = eventScore = 0; }

    std::shared_ptr<MonthlyProgressStages> monthlyProgressStages;
    std::optional<DateTime> StartTime;
};

/// The stored record of the daily bonus.
struct DailyBonusData {
    DailyBonusData() = default;
    DailyBonusData(const DailyBonusRemoteInfo& remoteInfo, const GiftPool& giftPool);

    void Describe(Fields& fields);

    MonthlyProgressData monthlyProgressData;
    WeeklyProgressData weeklyProgressData;
};

/// The start of the local day that holds a moment, as a local value.
DateTime StartOfLocalDay(DateTime time);
/// Whole calendar days from one local day to a later one. A day of 23 or 25 hours counts as one.
int DaysBetween(DateTime from, DateTime to);

} // namespace DailyBonus
