/*
 * Lists, for each season-pass and race message, the name under which every member travels and the
 * member it belongs to. The structs hold no logic here: each hands its pairs to the `Fields` it is
 * given. Results put the fields shared by all results first, while requests put the shared ones
 * last. The reward and the racer are plain list elements and have no shared part.
 */
#include "game/server/transport/models/zud_oriv_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models::ZudOriv {

void ZudOrivRewardInfo::Describe(Fields& fields) {
    fields("zudOrivPurchaseId", zudOrivPurchaseId);
    fields("userId", userId);
    fields("nickName", nickName);
    fields("avatarId", avatarId);
    fields("isClaimed", isClaimed);
    fields("canClaim", canClaim);
    // Both dates go through `DescribeUtc`, whereas the dates in the requests below are passed as
    // ordinary fields. Keep the two kinds apart when adding or moving a date.
    DescribeUtc(fields, "createDate", createDate);
    DescribeUtc(fields, "expireDate", expireDate);
}

void ZudOrivRewardsResult::Describe(Fields& fields) {
    // A struct's own `Describe` stands in place of the base's, so the shared result fields are
    // lost unless the base is called by name.
    ZubZorphResultCommon::Describe(fields);
    fields("rewards", rewards);
}

void ZudOrivClaimRewardResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("isSuccess", isSuccess);
}

void ZudOrivAddPurchaseRequest::Describe(Fields& fields) {
    fields("expireDate", expireDate);
    ZubZorphRequestCommon::Describe(fields);
}

void ZudOrivAddPurchaseResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("isSuccess", isSuccess);
}

void ZudOrivRaceUserScore::Describe(Fields& fields) {
    fields("userId", userId);
    fields("userScore", userScore);
    fields("claimGift", claimGift);
    fields("userAvatarId", userAvatarId);
    fields("userNickName", userNickName);
    // This expiry date is a string, so it passes through as text and gets no date handling.
    fields("zudOrivExpireDate", zudOrivExpireDate);
}

void ZudOrivRaceGetTeamScoreRequest::Describe(Fields& fields) {
    fields("zudOrivRaceId", zudOrivRaceId);
    fields("zudOrivRaceTeamId", zudOrivRaceTeamId);
    ZubZorphRequestCommon::Describe(fields);
}

void ZudOrivRaceGetTeamScoreResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("zudOrivRaceId", zudOrivRaceId);
    fields("zudOrivRaceTeamId", zudOrivRaceTeamId);
    fields("userScores", userScores);
}

// Its own fields name neither race nor team; both ids come back in the result.
void ZudOrivRaceUpdateScoreRequest::Describe(Fields& fields) {
    fields("userScore", userScore);
    fields("startDate", startDate);
    fields("endDate", endDate);
    ZubZorphRequestCommon::Describe(fields);
}

void ZudOrivRaceUpdateScoreResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("zudOrivRaceId", zudOrivRaceId);
    fields("zudOrivRaceTeamId", zudOrivRaceTeamId);
    fields("userScore", userScore);
    fields("claimGift", claimGift);
}

void ZudOrivRaceClaimGiftRequest::Describe(Fields& fields) {
    fields("zudOrivRaceId", zudOrivRaceId);
    fields("zudOrivRaceTeamId", zudOrivRaceTeamId);
    // The request says `claimedGift` while the results say `claimGift`; the two names are not
    // interchangeable.
    fields("claimedGift", claimedGift);
    ZubZorphRequestCommon::Describe(fields);
}

void ZudOrivRaceClaimGiftResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("zudOrivRaceId", zudOrivRaceId);
    fields("zudOrivRaceTeamId", zudOrivRaceTeamId);
    fields("userScore", userScore);
    fields("claimGift", claimGift);
}

} // namespace ZubZorphAPI::Models::ZudOriv
