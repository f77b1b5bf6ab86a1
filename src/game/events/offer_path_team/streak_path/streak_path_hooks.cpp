#include "game/events/offer_path_team/streak_path/streak_path.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

REGISTER_UNBUILT_EVENT(StreakPath, InGameEventType::StreakPath);

void StreakPath::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check == MenuCheck::StreakPath && IsReadyToShow()) {
        offers.Add("StreakPath", StreakPathFullScreenPanel());
    }
}

} // namespace InGameEvents
