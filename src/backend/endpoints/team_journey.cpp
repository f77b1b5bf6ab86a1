/*
 * Runs the team journey, an event in which the members' scores add up to a team total and gifts
 * can be claimed. Each handler starts by finding the journey that the request names by team and
 * dates, which also brings it up to date. Scores and claims are then written for the caller, and
 * the answer is read after that, so it includes the change.
 */
#include "backend/endpoints/answers.h"
#include "backend/endpoints/groups.h"
#include "backend/model/teams.h"
#include "backend/simulation/population.h"

namespace backend {
namespace {

Journey NamedJourney(Call& call) {
    const Input body = call.Body();
    // A missing team id is passed on as nothing, which differs from naming a team with the number
    // 0.
    const int teamId =
        TeamIdOf(call.Caller(), body["teamId"].IsGiven() ? std::optional(body["teamId"].Int()) : std::nullopt);
    const Journey journey = OpenJourney(call.world, teamId, body["startDate"].Date(), body["finishDate"].Date());
    // Done before any handler reads a score, so that rankings and totals are taken from the
    // advanced journey.
    AdvanceJourney(call.world, journey);
    return journey;
}

// Reads the score and the claims when called, so handlers call it after their changes.
Json OwnRecordJson(const Call& call, const Journey& journey) {
    const std::string& playerId = call.Caller().id;
    return {
        {"teamJourneyId", journey.id},
        {"teamId", journey.teamId},
        {"userId", playerId},
        {"userScore", JourneyScore(call.world, journey, playerId)},
        {"claimGift", ClaimedJourneyGifts(call.world, journey, playerId)},
        {"isActive", true},
        {"createDate", DateText(journey.createdAt)},
    };
}

// The sort is stable, so members with equal scores keep the order in which they were listed:
// scores of 5, 9 and 5 become 9, then the first 5, then the second. The team total is asked for
// separately, not summed from these rows.
Json GetTeamScore(Call& call) {
    const Journey journey = NamedJourney(call);
    Json rows = ListOf(Members(call.world, journey.teamId), [&](const Player& member) {
        return Json{
            {"userId", member.id},
            {"userAvatarId", member.avatar},
            {"userNickName", member.nickName},
            {"zudOrivExpireDate", OrNull(member.passExpiry)},
            {"userScore", JourneyScore(call.world, journey, member.id)},
        };
    });
    // The game takes the order for the ranking.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json& left, const Json& right) { return left["userScore"] > right["userScore"]; });
    return {
        {"userScores", rows},
        {"initialTeamSize", journey.teamSize},
        {"totalTeamScore", JourneyTotal(call.world, journey)},
    };
}

Json UpdateUserScore(Call& call) {
    const Journey journey = NamedJourney(call);
    // The score sent replaces the stored one through a setter; it must be written before the total
    // is read below.
    SetJourneyScore(call.world, journey, call.Caller().id,
                    call.Body()["teamJourneyUserScore"].Int(0, HIGHEST_JOURNEY_SCORE));

    // The three scores come from the journey, in rising place from first to third, and go out with
    // it.
    const auto [first, second, third] = journey.Thresholds();
    Json answer = OwnRecordJson(call, journey);
    answer["totalTeamScore"] = JourneyTotal(call.world, journey);
    // The game picks its chests by the id, so larger teams can have richer ones.
    answer["scoreRange"] = {
        {"id", journey.teamSize}, {"firstScore", first}, {"secondScore", second}, {"thirdScore", third}};
    return answer;
}

/// The game sends all that it has claimed so far, each time.
Json ClaimGift(Call& call) {
    const Journey journey = NamedJourney(call);
    for (const Input& gift : call.Body()["claimedGifts"].Items()) {
        // Repeats are therefore normal: after gifts 0 and 1, the next call sends 0, 1 and 2. A
        // number outside the journey's gifts is not accepted.
        ClaimJourneyGift(call.world, journey, call.Caller().id, gift.Int(0, JOURNEY_GIFTS - 1));
    }
    return {{"teamJourneyUser", OwnRecordJson(call, journey)}};
}

} // namespace

Endpoints TeamJourneyEndpoints() {
    return {
        {"POST", "/api/TeamJourney/GetTeamScore", GetTeamScore},
        {"POST", "/api/TeamJourney/UpdateUserScore", UpdateUserScore},
        {"POST", "/api/TeamJourney/ClaimGift", ClaimGift},
    };
}

} // namespace backend
