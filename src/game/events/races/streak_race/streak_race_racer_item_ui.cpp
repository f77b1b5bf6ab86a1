/*
 * Lays out the reward of a streak race row: the gift of the row's place goes into the gift area,
 * whose tap opens a details panel, and a place without a gift hides the area.
 */
#include "game/events/races/streak_race/streak_race_racer_item_ui.h"

#include "game/economy/presentation/gift_area.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/streak_race/streak_race.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"

REGISTER_TYPE(InGameEvents::StreakRaceEvent::RacerItemUI);

namespace InGameEvents::StreakRaceEvent {

void RacerItemUI::Describe(Fields& fields) {
    LadderRacerItemUI::Describe(fields);
    fields.Required("giftArea", giftArea);
}

Ref<LadderRace> RacerItemUI::FindRace() const {
    return InGameEventSystem::Instance()->GetInGameEvent<StreakRace>();
}

void RacerItemUI::SetReward(int rank) {
    const std::shared_ptr<Gifts::Gift> gift = PlaceGift(rank);
    // Clearing comes before the null check, so that a row whose new place has no gift drops the
    // old one.
    giftArea->Reset();
    giftArea->node->SetActive(gift != nullptr);
    if (!gift) {
        return;
    }
    const Ref<RacerItemUI> self = this;
    giftArea->Initialize(gift, [self, gift] {
        // The tap comes later, when the row or its clickable area may be gone.
        if (!self || !self->giftArea->ClickableArea()) {
            return;
        }
        const Ref<Node> reference = self->OnGiftTapped();
        GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
            self->giftArea->ClickableArea(), gift, GameUIController::Position::AutoVertical, reference);
    });
}

} // namespace InGameEvents::StreakRaceEvent
