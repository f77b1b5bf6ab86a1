#pragma once

#include "engine/core/date_time.h"
#include "engine/core/fields.h"
#include "engine/scene/component.h"
#include "game/daily/spin/daily_spin_data.h"

struct StoreData;

// NOT BUILT YET: all of this file but the daily spin's history, which the daily spin keeps.

enum class TimeBasedOfferKind { FreeCoin, PurchasableByCoin, RewardedAd, DailySpin };

/// The stored state of one daily offer.
class TimeBasedOfferItemInfo : public Object {
public:
    void Describe(Fields& fields) override { fields("zoneID", zoneID); }
    void InitializeTimer(bool checkElapsedTime) {}
    void ActivateTimer(DateTime offerDate) {}

    std::string zoneID;
};

using DailySpin::DailySpinDatas;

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
    virtual TimeBasedOfferKind Kind() const { return TimeBasedOfferKind::FreeCoin; }
    std::shared_ptr<TimeBasedOfferItemInfo> Info() const { return nullptr; }
    virtual bool IsReadyToCollect() const { return false; }
    void SetOffer(std::shared_ptr<TimeBasedOfferItemInfo> info) {}
    virtual void RefreshUI() {}
    virtual void OnStoreOpened() {}
    virtual void OnStoreClosed() {}
};
