/*
 * Decides which journey panel the menu offers after a level, and answers only the OtherEvents
 * check. A journey that is ready to show gets its entry panel; otherwise an unseen chest or a
 * completed run gets the full page, so one call adds at most one panel.
 */
#include "game/events/offer_path_team/team_journey/team_journey.h"

#include "game/menu/flow/menu_offers.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"

namespace InGameEvents {

namespace {

namespace Track = IStageBasedAdditions;

/// A chest that the team reached while the player was away, and that the page has not shown yet.
bool HasUnseenStageGift(TeamJourney& journey) {
    // The full page saves the current score as last shown, which makes this false until the score
    // changes again.
    return ZubZorphServices::TimeService().IsSynced() && journey.eventState != InGameEventState::Passive &&
           Track::IsStageCompleted(journey, Track::LastShowedStageIndex(journey)) &&
           Track::LastShownScore(journey) != Track::CurrentScore(journey) &&
           Track::LastShownScore(journey) < Track::MaxScore(journey) && journey.ClaimableGiftCount() > 0;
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
