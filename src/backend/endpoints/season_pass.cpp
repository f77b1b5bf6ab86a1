/*
 * Records season pass purchases and lets team members claim the rewards that appear as entries in
 * the team's chat. The count and the claim use the same test, so a reward that is counted is one
 * that the claim would accept at that moment.
 */
#include "backend/endpoints/groups.h"
#include "backend/model/gifts.h"
#include "backend/model/teams.h"

namespace backend {
namespace {

Json AddPurchase(Call& call) {
    const Instant passExpiry = call.Body()["expireDate"].Date();
    // Comes before the purchase is recorded, so that a refused end date leaves no trace.
    RequireHonestPassEnd(call.world, call.Caller(), passExpiry);
    RecordPassPurchase(call.world, call.Caller(), passExpiry);
    return {{"isSuccess", true}};
}

Json GetClaimableRewardCount(Call& call) {
    const Player& player = call.Caller();
    // Having no team is a normal case here and gives a plain 0, while claiming demands a team.
    if (!player.teamId) {
        return 0;
    }
    return std::ranges::count_if(
        CurrentChatEntries(call.world, *player.teamId, ChatKind::PassReward),
        [&](const ChatEntry& reward) { return CanClaimPassReward(call.world, player, reward); });
}

Json ClaimReward(Call& call) {
    TeamIdOf(call.Caller());
    const std::optional<ChatEntry> reward = FindChatEntry(call.world, call.Body().Int(), ChatKind::PassReward);
    // The entry is tested first, as the second test dereferences it. An unknown id and a reward
    // that cannot be claimed get the same answer.
    Require(reward && CanClaimPassReward(call.world, call.Caller(), *reward), Status::Conflict,
            "This reward cannot be claimed.");
    Respond(call.world, *reward, call.Caller());
    return {{"isSuccess", true}};
}

} // namespace

Endpoints SeasonPassEndpoints() {
    return {
        {"POST", "/api/ZudOriv/AddZudOrivPurchase", AddPurchase},
        {"GET", "/api/ZudOriv/GetClaimableZudOrivRewardCount", GetClaimableRewardCount},
        {"POST", "/api/ZudOriv/ClaimZudOrivReward", ClaimReward},
    };
}

} // namespace backend
