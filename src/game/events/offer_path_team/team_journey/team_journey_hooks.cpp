#include "game/events/offer_path_team/team_journey/team_journey.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"

namespace InGameEvents {

REGISTER_UNBUILT_EVENT(TeamJourney, InGameEventType::TeamJourney);

namespace {

bool HasUnseenStageGift(TeamJourney& journey) {
    return ZubZorphServices::TimeService().IsSynced() && journey.eventState != InGameEventState::Passive &&
           journey.IsStageCompleted(journey.LastShowedStageIndex()) &&
           journey.LastShownScore() != journey.CurrentScore() && journey.LastShownScore() < journey.MaxScore() &&
           journey.ClaimableGiftCount() > 0;
}

} // namespace

void TeamJourney::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check != MenuCheck::OtherEvents || !offers.isBackFromLevel) {
        return;
    }
    if (IsReadyToShow()) {
        offers.Add("TeamJourney", TeamJourneyPanel());
    } else if (HasUnseenStageGift(*this) || eventState == InGameEventState::Completed) {
        offers.Add("TeamJourney", TeamJourneyFullScreenPanel());
    }
}

} // namespace InGameEvents
