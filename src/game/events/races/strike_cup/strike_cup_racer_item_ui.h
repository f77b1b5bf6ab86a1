#pragma once

#include "game/events/races/ladder/ladder_racer_item_ui.h"

class CustomButton;

namespace Gifts::UI {
class GiftChestUI;
}

namespace InGameEvents {
class StrikeCup;
}

namespace InGameEvents::StrikeCupEvent {

/// A racer's row of the strike cup's page, with the reward of its place as a chest or a box.
class RacerItemUI : public LadderRacerItemUI {
public:
    void Describe(Fields& fields) override;

    /// The reward is always shown: the flag has no say.
    void SetRacer(int rank, RacerSystem::BotRace::Entry shown, bool setGiftArea = true) override;
    void SetReward(int rank);

private:
    Ref<StrikeCup> Cup();

    Ref<Node> rewardParent;
    Ref<Gifts::UI::GiftChestUI> chestReward;
    Ref<CustomButton> packageReward;
    Ref<StrikeCup> strikeCup;
};

} // namespace InGameEvents::StrikeCupEvent
