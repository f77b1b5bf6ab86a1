/*
 * Shows the reward of a strike cup row, packed in a chest or a package, and opens its details on a
 * tap. The row finds its cup through the event system. Both tap handlers first report the tap to
 * the row, then pass the node it returns on to the details panel.
 */
#include "game/events/races/strike_cup/strike_cup_racer_item_ui.h"

#include "game/economy/presentation/gift_chest_ui.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/strike_cup/strike_cup.h"
#include "game/events/races/ui/race_screens.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(InGameEvents::StrikeCupEvent::RacerItemUI);

namespace InGameEvents::StrikeCupEvent {

void RacerItemUI::Describe(Fields& fields) {
    LadderRacerItemUI::Describe(fields);
    fields.Required("rewardParent", rewardParent);
    fields.Required("chestReward", chestReward);
    fields.Required("packageReward", packageReward);
}

Ref<LadderRace> RacerItemUI::FindRace() const {
    return InGameEventSystem::Instance()->GetInGameEvent<StrikeCup>();
}

void RacerItemUI::SetReward(int rank) {
    const std::shared_ptr<Gifts::Gift> gift = PlaceGift(rank);
    const Ref<RacerItemUI> self = this;
    RaceScreens::ShowPackedReward(
        gift, rewardParent, chestReward, packageReward,
        [self, gift] {
            // The row may be gone by the time of the tap.
            if (self) {
                const Ref<Node> reference = self->OnGiftTapped();
                // The package is passed along with the gift, while the chest in the other handler
                // goes to an overload that takes no gift.
                GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
                    self->packageReward->node, gift, GameUIController::Position::AutoVertical, reference);
            }
        },
        [self] {
            if (self) {
                const Ref<Node> reference = self->OnGiftTapped();
                GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
                    self->chestReward, GameUIController::Position::AutoVertical, reference);
            }
        });
}

} // namespace InGameEvents::StrikeCupEvent
