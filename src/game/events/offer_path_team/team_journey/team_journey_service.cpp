/*
 * Sends the team journey's three server calls: reading a team's score, updating a user's score and
 * claiming gifts. A public method builds a request without dates and hands it to ForCurrentRun
 * together with a plain endpoint function, and the resulting task goes through Exchange.
 * ForCurrentRun stamps the event's start and finish dates on the request before the endpoint posts
 * it as JSON.
 */
#include "game/events/offer_path_team/team_journey/team_journey_service.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/server/transport/api_call.h"

namespace ZubZorphAPI {

using namespace Models;

// The three endpoint functions share one shape, a const request reference in and a task of the
// result out, because ForCurrentRun takes them as function pointers.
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

Ref<InGameEvents::TeamJourney> TeamJourneyService::TeamJourney() {
    // A lookup that finds nothing leaves the field null, so the next call asks again.
    if (!teamJourney) {
        const auto& events = InGameEvents::InGameEventSystem::Instance();
        teamJourney = events ? events->GetInGameEvent<InGameEvents::TeamJourney>() : nullptr;
    }
    return teamJourney;
}

/// Names the event's current run by its window, and fails without sending while no journey is there to name it.
template <class Result, class Request>
TaskOf<Result> TeamJourneyService::ForCurrentRun(TaskOf<Result> (*endpoint)(const Request&), Request request) {
    const Ref<InGameEvents::TeamJourney> event = TeamJourney();
    if (!event) {
        co_return Failed<Result>(0, "There is no team journey.");
    }
    // The request was taken by value, so this coroutine owns it: the dates can be written here,
    // and the reference given to the endpoint stays valid until the co_await ends.
    request.startDate = event->startDateTime;
    request.finishDate = event->finishDateTime;
    co_return co_await endpoint(request);
}

TaskOf<TeamJourney::GetTeamScoreResult> TeamJourneyService::GetTeamScore(std::optional<std::int64_t> teamId) {
    return Exchange(ForCurrentRun(&GetTeamJourneyTeamScore, TeamJourney::GetTeamScoreRequest{.teamId = teamId}));
}

TaskOf<TeamJourney::UpdateUserScoreResult> TeamJourneyService::UpdateUserScore(std::optional<std::int64_t> teamId,
                                                                               std::int16_t userScore) {
    return Exchange(
        ForCurrentRun(&UpdateTeamJourneyUserScore,
                      TeamJourney::UpdateUserScoreRequest{.teamId = teamId, .teamJourneyUserScore = userScore}));
}

TaskOf<TeamJourney::ClaimGiftResult> TeamJourneyService::ClaimGift(std::optional<std::int64_t> teamId,
                                                                   std::vector<int> claimedGifts) {
    return Exchange(
        ForCurrentRun(&ClaimTeamJourneyGift,
                      TeamJourney::ClaimGiftRequest{.teamId = teamId, .claimedGifts = std::move(claimedGifts)}));
}

} // namespace ZubZorphAPI

// The static holder is constructed on the first call, so start-up order between source files does
// not matter.
ZubZorphAPI::TeamJourneyService& ZubZorphServices::TeamJourneyService() {
    static PerRun<ZubZorphAPI::TeamJourneyService> service;
    return *service;
}
