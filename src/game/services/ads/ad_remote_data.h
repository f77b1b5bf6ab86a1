#pragma once

#include "engine/core/fields.h"

namespace Gifts {
class ConsumableItem;
}

namespace Ads {

NAMED_ENUM(RewardedAdType, None = -1, ExtraLife = 0, ExtraMove = 1, StoreRewardedAdOffer = 2, PreLevelReward = 3,
           DailySpin = 4, ExtraMove1 = 101, ExtraMove2 = 102, ExtraMove3 = 103, DailyBonus = 104);

/// How many videos of a kind may be watched in a day.
struct RewardedAdTypeData {
    void Describe(Fields& fields);

    RewardedAdType rewardedAdType = RewardedAdType::ExtraLife;
    int watchableAdLimit = 0;
};

/// One step of the ladder of ads that earns extra moves.
struct ExtraMoveData {
    void Describe(Fields& fields);
    /// Whether the bonus is something to count, and so to show.
    bool HasCountedBonus() const;

    int moveCount = 0;
    /// One item, or null.
    std::shared_ptr<Gifts::ConsumableItem> bonusItems;
};

/// The ad settings for one group of players. As they start, ads are off.
struct AdRemoteDataArgs {
    void Describe(Fields& fields);

    int GetWatchableAdLimit(RewardedAdType type) const;
    /// Nothing for a step that is not there, and once the ladder's daily cap is reached.
    std::optional<ExtraMoveData> GetExtraMoveData(int index) const;
    /// The levels between two interstitials for a player who has played so many.
    int GetInterstitialInterval(int playedLevels) const;

    std::vector<std::string> campaignNames;
    /// A sum of `Tier` values.
    int tier = 0;
    bool isAdsActive = false;
    bool isInterstitialAdActive = false;
    int interstitialAdFirstLevel = 0;
    /// Pairs of a first level and an interval, by ascending level: "0,5,40,2".
    std::string interstitialLevelsAndIntervals;
    float minSecondsBetweenInterstitialAds = 0;
    float maxSecondsBetweenInterstitialAds = 0;
    float interstitialFirstShowSecondsOnSession = 0;
    bool isRewardedAdActive = false;
    int rewardedAdFirstLevel = 0;
    std::vector<RewardedAdTypeData> rewardedAdTypeDataList;
    std::vector<std::optional<ExtraMoveData>> extraMoveRewardedDataList;
};

/// The remote key "AdRemoteData".
class AdRemoteData {
public:
    void Describe(Fields& fields);

    /// This player's entry, which is chosen once.
    const AdRemoteDataArgs& Args() const;
    AdRemoteDataArgs Select(int tier, const std::optional<std::string>& campaignCode) const;

private:
    std::vector<AdRemoteDataArgs> adRemoteData;
    mutable std::optional<AdRemoteDataArgs> selected;
};

} // namespace Ads
