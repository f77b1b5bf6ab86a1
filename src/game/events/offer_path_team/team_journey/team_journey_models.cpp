/*
 * Maps the journey's server messages to named fields, one Describe per type. Requests and results
 * add the common envelope of their base, while the score, range and user records are nested parts
 * without one. The quoted keys are the contract with the server, so renaming a member must leave
 * its key alone.
 */
#include "game/events/offer_path_team/team_journey/team_journey_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models::TeamJourney {

void GetTeamScoreRequest::Describe(Fields& fields) {
    fields("startDate", startDate);
    fields("finishDate", finishDate);
    fields("teamId", teamId);
    ZubZorphRequestCommon::Describe(fields);
}

void UserScore::Describe(Fields& fields) {
    fields("userId", userId);
    fields("userAvatarId", userAvatarId);
    fields("userNickName", userNickName);
    fields("zudOrivExpireDate", zudOrivExpireDate);
    // A member's score is a 16-bit value, at most 32767, whereas the team total is an int.
    fields("userScore", userScore);
}

void GetTeamScoreResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userScores", userScores);
    fields("initialTeamSize", initialTeamSize);
    fields("totalTeamScore", totalTeamScore);
}

void UpdateUserScoreRequest::Describe(Fields& fields) {
    fields("startDate", startDate);
    fields("finishDate", finishDate);
    fields("teamId", teamId);
    fields("teamJourneyUserScore", teamJourneyUserScore);
    ZubZorphRequestCommon::Describe(fields);
}

void TeamJourneyScoreRange::Describe(Fields& fields) {
    fields("id", id);
    fields("firstScore", firstScore);
    fields("secondScore", secondScore);
    fields("thirdScore", thirdScore);
}

void UpdateUserScoreResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("teamJourneyId", teamJourneyId);
    fields("teamId", teamId);
    fields("claimGift", claimGift);
    fields("userScore", userScore);
    fields("userId", userId);
    fields("isActive", isActive);
    // Goes through DescribeUtc, unlike the start and finish dates of the requests, which are
    // described as plain fields.
    DescribeUtc(fields, "createDate", createDate);
    fields("totalTeamScore", totalTeamScore);
    fields("scoreRange", scoreRange);
}

void ClaimGiftRequest::Describe(Fields& fields) {
    fields("startDate", startDate);
    fields("finishDate", finishDate);
    fields("teamId", teamId);
    // The request says "claimedGifts", but the user record in the answer lists the same kind of
    // indexes under "claimGift".
    fields("claimedGifts", claimedGifts);
    ZubZorphRequestCommon::Describe(fields);
}

void User::Describe(Fields& fields) {
    fields("teamId", teamId);
    fields("userId", userId);
    fields("teamJourneyId", teamJourneyId);
    fields("claimGift", claimGift);
    fields("userScore", userScore);
    fields("isActive", isActive);
    DescribeUtc(fields, "createDate", createDate);
}

void ClaimGiftResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("teamJourneyUser", teamJourneyUser);
}

} // namespace ZubZorphAPI::Models::TeamJourney
