#pragma once

#include "game/events/races/ladder/ladder_racer_item_ui.h"

class GiftArea;

namespace InGameEvents {
class StreakRace;
}

namespace InGameEvents::StreakRaceEvent {

/// A racer's row of the streak race's page, with the reward of its place laid out beside the score.
class RacerItemUI : public LadderRacerItemUI {
public:
    void Describe(Fields& fields) override;

    void SetRacer(int rank, RacerSystem::BotRace::Entry shown, bool setGiftArea = true) override;
    void SetReward(int rank);

private:
    Ref<StreakRace> Race();

    Ref<GiftArea> giftArea;
    Ref<StreakRace> streakRace;
};

} // namespace InGameEvents::StreakRaceEvent
