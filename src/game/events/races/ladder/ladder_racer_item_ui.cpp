#include "game/events/races/ladder/ladder_racer_item_ui.h"

namespace InGameEvents {

void LadderRacerItemUI::SetScoreText(bool isCurrentPlayer) {
    RacerItemUIBase::SetScoreText(isCurrentPlayer);
    node->SetActive(Shown().score >= 1);
}

void LadderRacerItemUI::SetGiftDetails(Action onTapped, Ref<Node> reference) {
    onGiftTapped = std::move(onTapped);
    giftDetailsReference = std::move(reference);
}

Ref<Node> LadderRacerItemUI::OnGiftTapped() const {
    if (onGiftTapped) {
        onGiftTapped();
    }
    return giftDetailsReference;
}

} // namespace InGameEvents
