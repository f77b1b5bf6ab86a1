#pragma once

#include "engine/core/date_time.h"
#include "engine/core/fields.h"
#include "engine/scene/component.h"

struct StoreData;

// NOT BUILT YET: all of this file. The store's page has no daily offer tiles.

enum class TimeBasedOfferKind { FreeCoin, PurchasableByCoin, RewardedAd, DailySpin };

/// The stored state of one daily offer.
class TimeBasedOfferItemInfo : public Object {
public:
    void Describe(Fields& fields) override { fields("zoneID", zoneID); }
    void InitializeTimer(bool checkElapsedTime) {}
    void ActivateTimer(DateTime offerDate) {}

    std::string zoneID;
};

/// The history of the daily spin.
struct DailySpinDatas {
    void Describe(Fields& fields) { fields("dailySpinItemInfo", dailySpinItemInfo); }
    std::optional<DateTime> LastFreeSpinDate() const { return std::nullopt; }

    std::shared_ptr<TimeBasedOfferItemInfo> dailySpinItemInfo;
};

/// The daily offers, in the order in which they come.
class TimeBasedOffersCatalog : public Object {
public:
    std::shared_ptr<TimeBasedOfferItemInfo> GetNextOffer(TimeBasedOfferKind kind, StoreData& storeData) {
        return nullptr;
    }
};

/// The tile of a daily offer.
class TimeBasedOfferItemUI : public Component {
public:
    TimeBasedOfferKind Kind() const { return TimeBasedOfferKind::FreeCoin; }
    std::shared_ptr<TimeBasedOfferItemInfo> Info() const { return nullptr; }
    bool IsReadyToCollect() const { return false; }
    void SetOffer(std::shared_ptr<TimeBasedOfferItemInfo> info) {}
    void RefreshUI() {}
    void OnStoreOpened() {}
    void OnStoreClosed() {}
};
