/*
 * Offers the quick race to the menu in the first form that applies: a start whose life is still
 * owed, the result page of a finished race, or the invitation.
 */
#include "game/events/races/quick_race/quick_race.h"

#include "game/events/races/quick_race/quick_race_ui_controller.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

void QuickRace::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check != MenuCheck::RaceEvents || !IsReadyToShow()) {
        return;
    }
    if (const std::string source = data.startAwaitingItsLife;
        !source.empty() && eventState == InGameEventState::Active && RaceState() == QuickRaceState::ReadyToStart) {
        // The player has set off already, and only the life's tap was missing: kept whatever else is due.
        const Ref<QuickRaceUIController> controller = GetQuickRaceUIController();
        // The controller is tested when the task runs, since the offer may wait in the meantime.
        offers.Add({.kind = "QuickRace", .force = true, .task = [controller, source] {
                        return controller ? controller->ClaimTheLifeOfTheStart(source) : Task();
                    }});
    } else if (RaceState() == QuickRaceState::Finished) {
        offers.Add("QuickRace", QuickRaceFullScreenPanel());
    } else if (offers.isBackFromLevel && isReadyToActivation) {
        // Opening the invitation clears isReadyToActivation, so it is not offered again after each
        // level.
        offers.Add("QuickRace", QuickRacePanel());
    }
}

} // namespace InGameEvents
