#pragma once

#include "game/server/transport/models/chat_message.h"
#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models::ZudOriv {

/// A team mate's purchase of the season pass, which gives the buyer's team mates a reward to claim.
struct ZudOrivRewardInfo : IChatMessage {
    void Describe(Fields& fields);
    int ID() const override { return zudOrivPurchaseId; }
    DateTime ReceivedTime() const override { return createDate; }
    Models::MessageContentType MessageContentType() const override {
        return Models::MessageContentType::ZudOrivRewardMessages;
    }
    bool IsAvailable() const override;
    bool FromCurrentUser() const override { return IsCurrentUser(userId); }

    /// The purchase's id; the body of `ClaimZudOrivReward` is this number.
    int zudOrivPurchaseId = 0;
    /// The buyer.
    std::string userId;
    std::string nickName;
    std::optional<int> avatarId;
    /// Whether the signed-in player has claimed the reward.
    bool isClaimed = false;
    /// Whether the signed-in player may claim it.
    bool canClaim = false;
    /// When it was bought.
    DateTime createDate;
    /// End of the claiming period.
    DateTime expireDate;
};

struct ZudOrivRewardsResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<ZudOrivRewardInfo> rewards;
};

struct ZudOrivClaimRewardResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool isSuccess = false;
};

struct ZudOrivAddPurchaseRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    DateTime expireDate;
};

struct ZudOrivAddPurchaseResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool isSuccess = false;
};

/// One racer of the player's race team.
struct ZudOrivRaceUserScore {
    void Describe(Fields& fields);

    std::string userId;
    int userScore = 0;
    bool claimGift = false;
    std::optional<std::int64_t> userAvatarId;
    std::string userNickName;
    std::string zudOrivExpireDate;
};

struct ZudOrivRaceGetTeamScoreRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::int64_t zudOrivRaceId = 0;
    std::int64_t zudOrivRaceTeamId = 0;
};

struct ZudOrivRaceGetTeamScoreResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::int64_t zudOrivRaceId = 0;
    std::int64_t zudOrivRaceTeamId = 0;
    std::vector<ZudOrivRaceUserScore> userScores;
};

struct ZudOrivRaceUpdateScoreRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    int userScore = 0;
    DateTime startDate;
    DateTime endDate;
};

struct ZudOrivRaceUpdateScoreResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::int64_t zudOrivRaceId = 0;
    std::int64_t zudOrivRaceTeamId = 0;
    int userScore = 0;
    bool claimGift = false;
};

struct ZudOrivRaceClaimGiftRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::int64_t zudOrivRaceId = 0;
    std::int64_t zudOrivRaceTeamId = 0;
    bool claimedGift = false;
};

struct ZudOrivRaceClaimGiftResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::int64_t zudOrivRaceId = 0;
    std::int64_t zudOrivRaceTeamId = 0;
    int userScore = 0;
    bool claimGift = false;
};

} // namespace ZubZorphAPI::Models::ZudOriv
