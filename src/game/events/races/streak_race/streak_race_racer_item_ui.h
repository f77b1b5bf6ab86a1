#pragma once

#include "game/events/races/ladder/ladder_racer_item_ui.h"

class GiftArea;

namespace InGameEvents::StreakRaceEvent {

/// A racer's row of the streak race's page, with the reward of its place laid out beside the score.
class RacerItemUI : public LadderRacerItemUI {
public:
    void Describe(Fields& fields) override;

protected:
    void SetReward(int rank) override;
    Ref<LadderRace> FindRace() const override;

private:
    Ref<GiftArea> giftArea;
};

} // namespace InGameEvents::StreakRaceEvent
