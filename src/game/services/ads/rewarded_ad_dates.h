#pragma once

#include "game/services/ads/ad_remote_data.h"

namespace Ads {

/// The days of the year on which videos were watched, one entry for each watch. The days carry no year, so both
/// operations forget all but the one that they are given.
class RewardedAdDates {
public:
    static RewardedAdDates Load();

    void Describe(Fields& fields);

    void Add(RewardedAdType type, int today);
    int Count(RewardedAdType type, int today);

private:
    struct AdDates {
        void Describe(Fields& fields);

        RewardedAdType rewardedAdType = RewardedAdType::ExtraLife;
        std::vector<int> dates;
    };

    void KeepOnly(int today);
    void Save() const;

    std::vector<AdDates> adDatesList;
};

} // namespace Ads
