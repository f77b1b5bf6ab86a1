#pragma once

#include "game/events/offer_path_team/team_journey/team_journey_models.h"
#include "game/server/transport/data_controller.h"
#include "game/server/transport/zub_zorph_services.h"

namespace InGameEvents {
class TeamJourney;
} // namespace InGameEvents

namespace ZubZorphAPI {

// The team journey's endpoints
TaskOf<Models::TeamJourney::GetTeamScoreResult>
GetTeamJourneyTeamScore(const Models::TeamJourney::GetTeamScoreRequest& request);
TaskOf<Models::TeamJourney::UpdateUserScoreResult>
UpdateTeamJourneyUserScore(const Models::TeamJourney::UpdateUserScoreRequest& request);
TaskOf<Models::TeamJourney::ClaimGiftResult> ClaimTeamJourneyGift(const Models::TeamJourney::ClaimGiftRequest& request);

/// The scores and gifts of the team journey. Every call names the event's current run by its window. The server hub
/// hands it out (`ZubZorphServices::TeamJourneyService`), made on first use.
class TeamJourneyService : public DataController {
public:
    /// The event, asked of the event manager on first use and kept while it lives, also once the manager has let it go.
    Ref<InGameEvents::TeamJourney> TeamJourney();

    TaskOf<Models::TeamJourney::GetTeamScoreResult> GetTeamScore(std::optional<std::int64_t> teamId);
    TaskOf<Models::TeamJourney::UpdateUserScoreResult> UpdateUserScore(std::optional<std::int64_t> teamId,
                                                                       std::int16_t userScore);
    TaskOf<Models::TeamJourney::ClaimGiftResult> ClaimGift(std::optional<std::int64_t> teamId,
                                                           std::vector<int> claimedGifts);

private:
    template <class Result, class Request>
    TaskOf<Result> ForCurrentRun(TaskOf<Result> (*endpoint)(const Request&), Request request);

    Ref<InGameEvents::TeamJourney> teamJourney;
};

} // namespace ZubZorphAPI
