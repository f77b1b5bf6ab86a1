#pragma once

#include "engine/core/date_time.h"
#include "game/ui/panels/panel.h"

/// Something that is on offer for a while.
class ITimeLimited {
public:
    virtual ~ITimeLimited() = default;

    virtual DateTime StartTime() const = 0;
    virtual DateTime FinishTime() const = 0;
    /// Both ends count.
    bool IsBetweenTimeSpan(DateTime time) const { return StartTime() <= time && time <= FinishTime(); }
};

/// The base of a panel that offers a gift once within a window; by default, the day from now.
class SpecialGiftPanel : public Panel, public ITimeLimited {
public:
    void Describe(Fields& fields) override;

    DateTime StartTime() const override;
    DateTime FinishTime() const override { return StartTime().AddDays(1); }
    bool IsReadyToCollect(DateTime time) const;

    std::string ID;
};
