#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/zud_oriv_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// The season pass on the server: the player's purchase, the rewards that team mates' purchases leave in the chat, and
/// the masters league.
class ZudOrivService : public DataController {
public:
    using RewardInfo = Models::ZudOriv::ZudOrivRewardInfo;

    /// What claiming a team mate's reward grants.
    static constexpr int PURCHASE_REWARD_GOLD = 50;

    /// 0 when the server gives no number.
    TaskOf<int> GetZudOrivClaimableRewardCount();
    TaskOf<Models::ZudOriv::ZudOrivRewardsResult> GetZudOrivRewards();
    TaskOf<Models::ZudOriv::ZudOrivAddPurchaseResult> AddZudOrivPurchase(DateTime expireDate);
    TaskOf<Models::ZudOriv::ZudOrivClaimRewardResult> ClaimZudOrivReward(int zudOrivPurchaseId);

    /// Notes rewards from the chat. Only one that is new is announced.
    void TryToUpdateRewards(const std::vector<RewardInfo>& rewards);
    void TryToUpdateReward(const RewardInfo& reward);
    bool IsPurchaseRewardActive(const RewardInfo& reward) const {
        return purchaseRewards.contains(reward.zudOrivPurchaseId);
    }

    TaskOf<Models::ZudOriv::ZudOrivRaceGetTeamScoreResult> GetTeamScore(std::int64_t raceId, std::int64_t teamId);
    TaskOf<Models::ZudOriv::ZudOrivRaceUpdateScoreResult> UpdateUserScore(int userScore, DateTime startDate,
                                                                          DateTime endDate);
    TaskOf<Models::ZudOriv::ZudOrivRaceClaimGiftResult> ClaimGift(std::int64_t raceId, std::int64_t teamId);

    Signal<const RewardInfo&> OnAnyPurchaseRewardUpdated;

private:
    std::map<int, RewardInfo> purchaseRewards;
};

} // namespace ZubZorphAPI
