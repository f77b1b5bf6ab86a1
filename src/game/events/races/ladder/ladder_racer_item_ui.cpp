/*
 * Fills one row of a ladder race's list with a racer and, where wanted, the reward of its place,
 * and passes reward taps on to the page.
 */
#include "game/events/races/ladder/ladder_racer_item_ui.h"

#include "game/events/races/ladder/ladder_race.h"

namespace InGameEvents {

void LadderRacerItemUI::SetRacer(int rank, RacerSystem::BotRace::Entry shown, bool setGiftArea) {
    ShowRacer(rank, std::move(shown));
    SetName();
    if (setGiftArea || AlwaysShowsReward()) {
        SetReward(rank);
    }
}

void LadderRacerItemUI::SetScoreText(bool isCurrentPlayer) {
    RacerItemUIBase::SetScoreText(isCurrentPlayer);
    node->SetActive(Shown().score >= 1);
}

void LadderRacerItemUI::SetGiftDetails(Action onTapped, Ref<Node> reference) {
    onGiftTapped = std::move(onTapped);
    giftDetailsReference = std::move(reference);
}

// The race is looked up on first use and kept; while none is found, each call tries again. Place 1
// reads gift 0.
std::shared_ptr<Gifts::Gift> LadderRacerItemUI::PlaceGift(int rank) {
    if (!race) {
        race = FindRace();
    }
    return race ? race->GetGift(rank - 1) : nullptr;
}

Ref<Node> LadderRacerItemUI::OnGiftTapped() const {
    if (onGiftTapped) {
        onGiftTapped();
    }
    return giftDetailsReference;
}

} // namespace InGameEvents
