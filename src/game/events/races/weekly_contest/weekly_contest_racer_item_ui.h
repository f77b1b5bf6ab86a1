#pragma once

#include "engine/scene/component.h"
#include "game/events/races/ui/racer_item_ui_base.h"
#include "game/events/races/weekly_contest/weekly_contest.h"

class CustomButton;

namespace Gifts::UI {
class GiftChestUI;
}

namespace InGameEvents::WeeklyContestEvent {

/// A compact racer row of the weekly contest: place, avatar, name and score, with the reward of the place as a chest
/// or a box.
class RacerItemUI : public RacerItemUIBase {
public:
    void Describe(Fields& fields) override;

    /// At a 1-based place.
    virtual void SetRacer(int rank, std::shared_ptr<Racer> shown);
    void SetReward(int rank);
    std::shared_ptr<Racer> GetRacer() const { return std::static_pointer_cast<Racer>(ShownRecord()); }

protected:
    Ref<InGameEvents::WeeklyContest> Contest();

    Ref<Node> rewardParent;
    Ref<Gifts::UI::GiftChestUI> chestReward;
    Ref<CustomButton> packageReward;

private:
    Ref<InGameEvents::WeeklyContest> weeklyContest;
};

/// The row of the contest's bar under the level's details: the place as a bare number, and no reward.
class BarRacerItemUI : public RacerItemUI {
public:
    void SetRacer(int rank, std::shared_ptr<Racer> shown) override;
    void SetRankField(int rank) override;
};

} // namespace InGameEvents::WeeklyContestEvent
