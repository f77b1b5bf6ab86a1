#include "game/events/offer_path_team/team_journey/team_journey_service.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/server/transport/api_call.h"

namespace ZubZorphAPI {

using namespace Models;

TaskOf<TeamJourney::GetTeamScoreResult> GetTeamJourneyTeamScore(const TeamJourney::GetTeamScoreRequest& request) {
    return APICall<TeamJourney::GetTeamScoreResult>("/TeamJourney/GetTeamScore", Json::Write(request), "POST");
}

TaskOf<TeamJourney::UpdateUserScoreResult>
UpdateTeamJourneyUserScore(const TeamJourney::UpdateUserScoreRequest& request) {
    return APICall<TeamJourney::UpdateUserScoreResult>("/TeamJourney/UpdateUserScore", Json::Write(request), "POST");
}

TaskOf<TeamJourney::ClaimGiftResult> ClaimTeamJourneyGift(const TeamJourney::ClaimGiftRequest& request) {
    return APICall<TeamJourney::ClaimGiftResult>("/TeamJourney/ClaimGift", Json::Write(request), "POST");
}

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

ZubZorphAPI::TeamJourneyService& ZubZorphServices::TeamJourneyService() {
    static PerRun<ZubZorphAPI::TeamJourneyService> service;
    return *service;
}
