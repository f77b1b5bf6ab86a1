#pragma once

#include "game/daily/bonus/daily_bonus_data.h"

#include <memory>

namespace DailyBonus {

/// One rule of the week: which day is today's, whether it can be claimed, and when the week starts afresh.
class ICalendarBehaviour {
public:
    virtual ~ICalendarBehaviour() = default;

    /// Applies the restart and missing-day rules for today.
    virtual void ValidateData(WeeklyProgressData& data) = 0;
    /// Today's day of the week, 1 to 7.
    virtual int GetCurrentStageIndex(const WeeklyProgressData& data) const = 0;
    virtual bool CheckCalendar(const WeeklyProgressData& data) const = 0;
    /// Records today's claim.
    virtual void UpdateWeeklyProgress(WeeklyProgressData& data) = 0;

    /// The day the open pop-up was opened on, or else today, as the start of a local day.
    static DateTime CurrentTime();
    /// Whole local days from a stored day to `CurrentTime`.
    static int Days(DateTime since);

    static std::unique_ptr<ICalendarBehaviour> Create(CalendarType type);
};

/// Days follow from the week's first claim; a skipped day, or a claimed seventh day, starts the week afresh.
class CalendarWithRestart : public ICalendarBehaviour {
public:
    void ValidateData(WeeklyProgressData& data) override;
    int GetCurrentStageIndex(const WeeklyProgressData& data) const override;
    bool CheckCalendar(const WeeklyProgressData& data) const override;
    void UpdateWeeklyProgress(WeeklyProgressData& data) override;

protected:
    static void Claim(WeeklyProgressData& data, int day);
};

/// Days follow from the week's first claim, and the days skipped since the last claim are lost, the one just before
/// today excepted, which an ad wins back. The week starts afresh seven days after its first claim.
class CalendarWithMissingDays : public CalendarWithRestart {
public:
    void ValidateData(WeeklyProgressData& data) override;
    void UpdateWeeklyProgress(WeeklyProgressData& data) override;

    static void CheckForMissingStages(WeeklyProgressData& data, int currentStageIndex);
};

/// Each visit on a new day claims the next day of the week, however many days lie between; a week left for more than
/// six days, or finished, starts afresh.
class CalendarWithoutRestart : public CalendarWithRestart {
public:
    void ValidateData(WeeklyProgressData& data) override;
    int GetCurrentStageIndex(const WeeklyProgressData& data) const override;
    void UpdateWeeklyProgress(WeeklyProgressData& data) override;

private:
    static int NextDay(const WeeklyProgressData& data);
};

/// The week of the stored record under one rule.
class WeeklyCalendar {
public:
    explicit WeeklyCalendar(std::unique_ptr<ICalendarBehaviour> behaviour) : behaviour(std::move(behaviour)) {}

    /// Validates the week first, which may start it afresh.
    bool CheckCalendar();
    int CurrentWeeklyStageIndex() const;
    /// Today's claim.
    void UpdateProgress();
    /// A missed day won back: the stage is claimed and neither time moves.
    void CollectStage(int day);
    /// A new week, with another gift pool.
    void ResetProgress();

private:
    std::unique_ptr<ICalendarBehaviour> behaviour;
};

/// The monthly part of the record as stages that claimed days fill.
class MonthlyCalendar : public IStageBased<MonthlyProgressStage> {
public:
    MonthlyCalendar();

    const StageBasedData& Data() const override;
    MonthlyProgressData& MonthlyProgressData();

    /// A completed cycle starts again; the bar is shown where the score stands.
    void ValidateData();
    /// One more claimed day.
    void UpdateProgress();

private:
    void StartNewCycleWhenCompleted();
};

} // namespace DailyBonus
