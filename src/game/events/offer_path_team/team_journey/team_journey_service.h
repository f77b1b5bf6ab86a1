#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/team_journey_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// The scores and gifts of the team journey. Every call names the event's current run by its window.
class TeamJourneyService : public DataController {
public:
    TaskOf<Models::TeamJourney::GetTeamScoreResult> GetTeamScore(std::optional<std::int64_t> teamId);
    TaskOf<Models::TeamJourney::UpdateUserScoreResult> UpdateUserScore(std::optional<std::int64_t> teamId,
                                                                       std::int16_t userScore);
    TaskOf<Models::TeamJourney::ClaimGiftResult> ClaimGift(std::optional<std::int64_t> teamId,
                                                           std::vector<int> claimedGifts);
};

} // namespace ZubZorphAPI
