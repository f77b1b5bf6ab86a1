#pragma once

#include "game/shop/daily_offers/time_based_offers.h"

class TimeBasedOfferItemUI;

/// The state of the daily offers, as it is stored and sent to the server.
struct StoreData {
    using Info = std::shared_ptr<TimeBasedOfferItemInfo>;

    void Describe(Fields& fields);

    /// The record of the tile's kind and zone, or null.
    Info GetItemInfo(const TimeBasedOfferItemUI& tile);
    /// Adds a record to those of its kind; null is ignored.
    void AddItemInfo(TimeBasedOfferKind kind, Info info);
    void ClearItemInfos();

    /// Where the catalog's next offers are.
    int freeCoinOfferIndex = 0;
    int purchasableByCoinOfferIndex = 0;
    int rewardedAdOfferIndex = 0;
    std::vector<Info> freeCoinOfferItemInfos;
    std::vector<Info> purchasableByCoinOfferItemInfos;
    std::vector<Info> rewardedAdOfferItemInfos;
    DailySpinDatas dailySpinDatas;

private:
    /// For every kind but the daily spin, of which there is only one.
    std::vector<Info>& InfosOf(TimeBasedOfferKind kind);
};
