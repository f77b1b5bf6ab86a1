#include "game/server/services/team_journey_service.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/server/transport/zub_zorph_api.h"

namespace ZubZorphAPI {

namespace {

template <class Request>
Request ForCurrentRun(Request request) {
    const auto event = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::TeamJourney>();
    request.startDate = event->startDateTime;
    request.finishDate = event->finishDateTime;
    return request;
}

} // namespace

TaskOf<TeamJourney::GetTeamScoreResult> TeamJourneyService::GetTeamScore(std::optional<std::int64_t> teamId) {
    return Exchange(GetTeamJourneyTeamScore(ForCurrentRun<TeamJourney::GetTeamScoreRequest>({.teamId = teamId})));
}

TaskOf<TeamJourney::UpdateUserScoreResult> TeamJourneyService::UpdateUserScore(std::optional<std::int64_t> teamId,
                                                                               std::int16_t userScore) {
    return Exchange(UpdateTeamJourneyUserScore(
        ForCurrentRun<TeamJourney::UpdateUserScoreRequest>({.teamId = teamId, .teamJourneyUserScore = userScore})));
}

TaskOf<TeamJourney::ClaimGiftResult> TeamJourneyService::ClaimGift(std::optional<std::int64_t> teamId,
                                                                   std::vector<int> claimedGifts) {
    return Exchange(ClaimTeamJourneyGift(
        ForCurrentRun<TeamJourney::ClaimGiftRequest>({.teamId = teamId, .claimedGifts = std::move(claimedGifts)})));
}

} // namespace ZubZorphAPI
