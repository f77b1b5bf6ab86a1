#pragma once

#include "game/events/races/ladder/ladder_racer_item_ui.h"

class CustomButton;

namespace Gifts::UI {
class GiftChestUI;
}

namespace InGameEvents::StrikeCupEvent {

/// A racer's row of the strike cup's page, with the reward of its place as a chest or a box.
class RacerItemUI : public LadderRacerItemUI {
public:
    void Describe(Fields& fields) override;

protected:
    void SetReward(int rank) override;
    /// The reward is always shown: the gift area's flag has no say.
    bool AlwaysShowsReward() const override { return true; }
    Ref<LadderRace> FindRace() const override;

private:
    Ref<Node> rewardParent;
    Ref<Gifts::UI::GiftChestUI> chestReward;
    Ref<CustomButton> packageReward;
};

} // namespace InGameEvents::StrikeCupEvent
