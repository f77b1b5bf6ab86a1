/*
 * Decides which day of the weekly bonus is today's, whether it can be claimed and when the week
 * starts afresh, and counts claimed days towards the monthly stages. WeeklyCalendar hands the
 * stored week to one of three rules; CheckCalendar must validate the week before it asks about a
 * claim, as validation may reset it. Both calendars change the one record held by
 * DailyBonusSystem. Resets save that record at once, while claims only change it in memory here.
 */
#include "game/daily/bonus/daily_bonus_calendars.h"

#include "game/daily/bonus/daily_bonus_system.h"
#include "game/startup/time_controller.h"

#include <stdexcept>

namespace DailyBonus {
namespace {

constexpr int DAYS_PER_WEEK = 7;
/// The most days between two claims that still leave a missed day to mark.
constexpr int LONGEST_MARKED_GAP = 6;

// Returns a pointer into the stored list, which holds only while the list is not resized, or null
// when no stage has that day.
WeeklyProgressStage* StageOfDay(WeeklyProgressData& data, int day) {
    for (WeeklyProgressStage& stage : data.stages) {
        if (stage.day == day) {
            return &stage;
        }
    }
    return nullptr;
}

bool IsLastStageCollected(const WeeklyProgressData& data) {
    return !data.stages.empty() && data.stages.back().state == State::Collected;
}

void Restart() {
    // Resets the system's stored week. The rules are handed that same record by reference, so
    // after this call they see cleared times and stages.
    DailyBonusSystem::Instance()->WeeklyCalendar().ResetProgress();
}

} // namespace

DateTime ICalendarBehaviour::CurrentTime() {
    // While this is set the day stands still, so a pop-up left open past midnight still claims the
    // day it was opened on.
    if (const std::optional<DateTime>& open = DailyBonusSystem::Instance()->panelOpenTime) {
        return *open;
    }
    return StartOfLocalDay(TimeController::Instance()->CurrentTime());
}

int ICalendarBehaviour::Days(DateTime since) {
    return DaysBetween(since, CurrentTime());
}

std::unique_ptr<ICalendarBehaviour> ICalendarBehaviour::Create(CalendarType type) {
    switch (type) {
    case CalendarType::CalendarWithRestart:
        return std::make_unique<CalendarWithRestart>();
    case CalendarType::CalendarWithMissingDays:
        return std::make_unique<CalendarWithMissingDays>();
    case CalendarType::CalendarWithoutRestart:
        return std::make_unique<CalendarWithoutRestart>();
    }
    throw std::invalid_argument("Invalid calendar type");
}

void CalendarWithRestart::ValidateData(WeeklyProgressData& data) {
    if (!data.LastRewardTime) {
        return;
    }
    const int days = Days(*data.LastRewardTime);
    // After a claim on Monday, Tuesday gives 1 and the week goes on, while Wednesday gives 2 and
    // restarts it. A finished week stays as it is until the day after its last claim.
    if (days >= 2 || (days == 1 && IsLastStageCollected(data))) {
        Restart();
    }
}

int CalendarWithRestart::GetCurrentStageIndex(const WeeklyProgressData& data) const {
    // Three days after the first claim it is day 4. The clamp keeps the result at 1 if the clock
    // was set back, and at 7 however late it is.
    return data.StartTime ? std::clamp(Days(*data.StartTime) + 1, 1, DAYS_PER_WEEK) : 1;
}

bool CalendarWithRestart::CheckCalendar(const WeeklyProgressData& data) const {
    if (!data.StartTime) {
        return true;
    }
    // Allows one claim a day. A clock set back gives a negative count and so no claim.
    return data.LastRewardTime && Days(*data.LastRewardTime) > 0;
}

void CalendarWithRestart::UpdateWeeklyProgress(WeeklyProgressData& data) {
    Claim(data, GetCurrentStageIndex(data));
}

void CalendarWithRestart::Claim(WeeklyProgressData& data, int day) {
    if (WeeklyProgressStage* stage = StageOfDay(data, day)) {
        stage->state = State::Collected;
    }
    data.LastRewardTime = CurrentTime();
    // Only the first claim sets the start; moving it later would shift the count of days for the
    // rest of the week.
    if (!data.StartTime) {
        data.StartTime = CurrentTime();
    }
}

void CalendarWithMissingDays::ValidateData(WeeklyProgressData& data) {
    if (data.StartTime && Days(*data.StartTime) >= DAYS_PER_WEEK) {
        Restart();
    }
    // After a restart the times are empty, so the day is 1 and nothing gets marked.
    CheckForMissingStages(data, GetCurrentStageIndex(data));
}

void CalendarWithMissingDays::UpdateWeeklyProgress(WeeklyProgressData& data) {
    const int day = GetCurrentStageIndex(data);
    // Must come before the claim, which sets LastRewardTime to today and would leave a gap of 0.
    CheckForMissingStages(data, day);
    Claim(data, day);
}

void CalendarWithMissingDays::CheckForMissingStages(WeeklyProgressData& data, int currentStageIndex) {
    if (currentStageIndex == 1 || !data.LastRewardTime) {
        return;
    }
    const int gap = Days(*data.LastRewardTime);
    if (gap < 2 || gap > LONGEST_MARKED_GAP) {
        return;
    }
    // On day 5 with a gap of 3, the last claim was on day 2, so days 3 and 4 are marked. Stages
    // that are already collected or missing keep their state.
    for (int day = currentStageIndex - gap + 1; day < currentStageIndex; ++day) {
        WeeklyProgressStage* stage = StageOfDay(data, day);
        if (stage && stage->state == State::NotReached) {
            stage->state = State::Missing;
        }
    }
}

void CalendarWithoutRestart::ValidateData(WeeklyProgressData& data) {
    if (!data.LastRewardTime) {
        return;
    }
    if (Days(*data.LastRewardTime) > LONGEST_MARKED_GAP || IsLastStageCollected(data)) {
        Restart();
    }
}

int CalendarWithoutRestart::GetCurrentStageIndex(const WeeklyProgressData& data) const {
    const int next = NextDay(data);
    // On the day of the first claim NextDay already gives 2, but the week began today, so the
    // current day stays 1.
    if (next == 1 || (data.StartTime && Days(*data.StartTime) < 1)) {
        return 1;
    }
    return next;
}

void CalendarWithoutRestart::UpdateWeeklyProgress(WeeklyProgressData& data) {
    Claim(data, NextDay(data));
}

int CalendarWithoutRestart::NextDay(const WeeklyProgressData& data) {
    // Searched from the end, so the last collected stage decides: with days 1 to 3 collected, the
    // next is 4.
    for (auto stage = data.stages.rbegin(); stage != data.stages.rend(); ++stage) {
        if (stage->state == State::Collected) {
            return stage->day + 1;
        }
    }
    return 1;
}

bool WeeklyCalendar::CheckCalendar() {
    WeeklyProgressData& week = DailyBonusSystem::Instance()->DailyBonusData().weeklyProgressData;
    behaviour->ValidateData(week);
    return behaviour->CheckCalendar(week);
}

int WeeklyCalendar::CurrentWeeklyStageIndex() const {
    return behaviour->GetCurrentStageIndex(DailyBonusSystem::Instance()->DailyBonusData().weeklyProgressData);
}

void WeeklyCalendar::UpdateProgress() {
    behaviour->UpdateWeeklyProgress(DailyBonusSystem::Instance()->DailyBonusData().weeklyProgressData);
}

void WeeklyCalendar::CollectStage(int day) {
    if (WeeklyProgressStage* stage =
            StageOfDay(DailyBonusSystem::Instance()->DailyBonusData().weeklyProgressData, day)) {
        stage->state = State::Collected;
    }
}

void WeeklyCalendar::ResetProgress() {
    DailyBonusSystem& system = *DailyBonusSystem::Instance();
    const DailyBonusRemoteInfo& remote = system.RemoteInfo();
    WeeklyProgressData& week = system.DailyBonusData().weeklyProgressData;
    int index = 0;
    // The old pool index goes in as the one to avoid, and the chosen one comes back in index,
    // which Reset then stores for the next draw.
    const GiftPool& pool = remote.GetRandomGiftPool(week.poolIndex, index);
    week.Reset(pool, index, remote.calendarType);
    system.SaveDailyBonusData();
}

MonthlyCalendar::MonthlyCalendar() {
    collection = DailyBonusSystem::Instance()->DailyBonusData().monthlyProgressData.monthlyProgressStages;
    fallbackCollection = collection;
    ValidateData();
}

const StageBasedData& MonthlyCalendar::Data() const {
    return DailyBonusSystem::Instance()->DailyBonusData().monthlyProgressData;
}

MonthlyProgressData& MonthlyCalendar::MonthlyProgressData() {
    return DailyBonusSystem::Instance()->DailyBonusData().monthlyProgressData;
}

void MonthlyCalendar::StartNewCycleWhenCompleted() {
    if (StageCount() > 0 && IStageBasedAdditions::AreAllStagesCompleted(*this)) {
        MonthlyProgressData().Reset();
        DailyBonusSystem::Instance()->SaveDailyBonusData();
    }
}

void MonthlyCalendar::ValidateData() {
    if (StageCount() == 0) {
        return;
    }
    StartNewCycleWhenCompleted();
    auto& data = MonthlyProgressData();
    // The score is capped before the stage is derived from it. If the stages ask for 28 in all, a
    // stored 30 becomes 28.
    data.eventScore = std::min(data.eventScore, IStageBasedAdditions::MaxScore(*this));
    data.currentStage = IStageBasedAdditions::GetStageIndex(*this, data.eventScore);
    // Marks the present score and stage as already shown, so no progress is left to show.
    IStageBasedAdditions::SetLastShownScore(*this, data.eventScore);
    IStageBasedAdditions::SetLastShowedStageIndex(*this, IStageBasedAdditions::CurrentStageIndex(*this));
}

void MonthlyCalendar::UpdateProgress() {
    if (StageCount() == 0) {
        return;
    }
    StartNewCycleWhenCompleted();
    auto& data = MonthlyProgressData();
    // Taken before the score goes up, so the last shown values keep the state from before this
    // claim.
    IStageBasedAdditions::SetLastShownScore(*this, data.eventScore);
    IStageBasedAdditions::SetLastShowedStageIndex(*this, data.currentStage);
    // The first claim of a cycle sets its start, which stays empty if no opening time is set.
    if (data.eventScore == 0) {
        data.StartTime = DailyBonusSystem::Instance()->panelOpenTime;
    }
    ++data.eventScore;
    // If the current stage ends at a cumulative score of 7, the claim that raises 6 to 7 moves on
    // to the next. One claim moves on by one stage at most.
    if (data.eventScore >= IStageBasedAdditions::GetCumulativeRequiredScore(*this, data.currentStage)) {
        ++data.currentStage;
    }
}

} // namespace DailyBonus
