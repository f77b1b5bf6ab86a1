/*
 * Offers the piggy bank's panel to the menu during the monetization check once the bank is ready
 * to show; the callback handed over with it stamps the time last seen.
 */
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"
#include "game/startup/time_controller.h"

namespace InGameEvents {

void PiggyBank::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check == MenuCheck::MonetizationOffers && IsReadyToShow()) {
        offers.AddOffer("PiggyBank", PiggyBankPanel(), [bank = Ref<PiggyBank>(this)] {
            bank->TryToSetLastSeenTime(TimeController::Instance()->CurrentTime());
        });
    }
}

} // namespace InGameEvents
