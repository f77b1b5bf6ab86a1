/*
 * Wraps the season pass calls to the server and remembers the rewards of team mates' purchases by
 * purchase id. The calls go through Exchange and leave the reward map alone; TryToUpdateReward
 * fills it and announces new entries.
 */
#include "game/server/services/zud_oriv_service.h"

#include "engine/core/json.h"
#include "game/server/transport/zub_zorph_api.h"

namespace ZubZorphAPI {

using namespace Models::ZudOriv;

TaskOf<int> ZudOrivService::GetZudOrivClaimableRewardCount() {
    const auto answer = co_await Exchange(ZubZorphAPI::GetZudOrivClaimableRewardCount());
    // The answer is a bare number, which the transport keeps as text in customData: "3" gives 3,
    // and text that is no number gives 0.
    co_return Json::TryRead<int>(answer.customData).value_or(0);
}

TaskOf<ZudOrivRewardsResult> ZudOrivService::GetZudOrivRewards() {
    return Exchange(ZubZorphAPI::GetZudOrivRewards());
}

TaskOf<ZudOrivAddPurchaseResult> ZudOrivService::AddZudOrivPurchase(DateTime expireDate) {
    return Exchange(ZubZorphAPI::AddZudOrivPurchase({.expireDate = expireDate}));
}

TaskOf<ZudOrivClaimRewardResult> ZudOrivService::ClaimZudOrivReward(int zudOrivPurchaseId) {
    return Exchange(ZubZorphAPI::ClaimZudOrivReward(std::to_string(zudOrivPurchaseId)));
}

void ZudOrivService::TryToUpdateRewards(const std::vector<RewardInfo>& rewards) {
    for (const RewardInfo& reward : rewards) {
        TryToUpdateReward(reward);
    }
}

void ZudOrivService::TryToUpdateReward(const RewardInfo& reward) {
    // The second value is true only for a new id. If purchase 7 comes twice, the later copy
    // replaces the first without a signal.
    if (purchaseRewards.insert_or_assign(reward.zudOrivPurchaseId, reward).second) {
        OnAnyPurchaseRewardUpdated(reward);
    }
}

TaskOf<ZudOrivRaceGetTeamScoreResult> ZudOrivService::GetTeamScore(std::int64_t raceId, std::int64_t teamId) {
    // The league calls are named differently from the methods, so they need no namespace in front,
    // unlike the calls above.
    return Exchange(GetZudOrivMastersLeagueTeamScores({.zudOrivRaceId = raceId, .zudOrivRaceTeamId = teamId}));
}

TaskOf<ZudOrivRaceUpdateScoreResult> ZudOrivService::UpdateUserScore(int userScore, DateTime startDate,
                                                                     DateTime endDate) {
    return Exchange(
        UpdateZudOrivMastersLeagueUserScore({.userScore = userScore, .startDate = startDate, .endDate = endDate}));
}

TaskOf<ZudOrivRaceClaimGiftResult> ZudOrivService::ClaimGift(std::int64_t raceId, std::int64_t teamId) {
    return Exchange(ClaimZudOrivMastersLeagueGift({.zudOrivRaceId = raceId, .zudOrivRaceTeamId = teamId}));
}

} // namespace ZubZorphAPI
