/*
 * Answers the menu's race check. The start is offered as an instant command without a panel, which
 * has the controller collect the life gift; the controller is looked up when the command runs, and
 * without one nothing happens. A cup that can be interacted with offers its page.
 */
#include "game/events/races/strike_cup/strike_cup.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/strike_cup/strike_cup_screens.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

void StrikeCup::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check != MenuCheck::RaceEvents) {
        return;
    }
    if (IsReadyToShow()) {
        offers.AskForNameBeforeRace(eventState == InGameEventState::Completed);
        offers.Add("StrikeCupStartRace", nullptr, MenuCommands::Instant([cup = Ref<StrikeCup>(this)] {
                       if (cup->GetStrikeCupUIController()) {
                           cup->GetStrikeCupUIController()->CollectLifeGift();
                       }
                   }));
    } else if (IsReadyToInteract()) {
        offers.Add("StrikeCup", StrikeCupFullScreenPanel());
    }
}

} // namespace InGameEvents
