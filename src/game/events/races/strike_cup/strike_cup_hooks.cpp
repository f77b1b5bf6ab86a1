#include "game/events/races/strike_cup/strike_cup.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

REGISTER_UNBUILT_EVENT(StrikeCup, InGameEventType::StrikeCup);

void StrikeCup::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check != MenuCheck::RaceEvents) {
        return;
    }
    if (IsReadyToShow()) {
        offers.AskForNameBeforeRace(eventState == InGameEventState::Completed);
        offers.Add("StrikeCupStartRace", nullptr, [cup = Ref<StrikeCup>(this)] { return cup->CollectLifeGift(); });
    } else if (IsReadyToInteract()) {
        offers.Add("StrikeCup", StrikeCupFullScreenPanel());
    }
}

} // namespace InGameEvents
