#pragma once

#include "engine/core/date_time.h"
#include "engine/core/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "game/daily/spin/daily_spin_data.h"
#include "game/economy/gifts/gift.h"
#include "game/server/transport/sync_mode.h"

struct StoreData;

enum class TimeBasedOfferKind { FreeCoin, PurchasableByCoin, RewardedAd, DailySpin };

/// One daily offer of the store: claimable from its offer date, and lapsing at the end of the local day on which the
/// player first saw it claimable. An offer with an offer date is judged by the server's clock only; the first offers a
/// player gets have none, and are judged by the device's.
class TimeBasedOfferItemInfo : public Object {
public:
    void Describe(Fields& fields) override;

    virtual std::optional<DateTime> OfferDate() { return offerDate; }
    virtual void SetOfferDate(std::optional<DateTime> date) { offerDate = date; }
    /// The item that the offer gives: the first of its gift's items, or null.
    virtual std::shared_ptr<Gifts::IGiftItem> OfferedItem() const { return nullptr; }

    /// Starts the timer from the stored offer date. One in the past waits at 1 second for the server's clock. With
    /// `checkElapsedTime`, an offer that lapsed while the game was away is told at once.
    void InitializeTimer(bool checkElapsedTime);
    void ActivateTimer(DateTime newOfferDate);
    void RemoveActiveTimer();
    /// The time by which the offer is judged; false while it cannot be known.
    bool TryToVerifySystemTime(std::optional<DateTime>& now);
    /// The offer lapses at the next local midnight after it was seen, and never before a day after its offer date.
    void SetExpireDate(DateTime seenDate);
    virtual void OnTimeServiceSyncModeChanged(SyncMode syncMode);

    bool IsSeen() const { return expireDate.has_value(); }
    bool IsExpired() const;
    bool IsTimerActive() const { return RemainingSeconds > 0; }

    std::string zoneID;
    std::optional<DateTime> offerDate;
    std::optional<DateTime> expireDate;
    double RemainingSeconds = 0;
    Signal<> OnTimerStateChanged;
    Signal<> OnRemainingSecondsChanged;

private:
    void StartTimer(double seconds, bool checkElapsedTime);
    void Tick(float seconds);
    double NextRemainingSeconds(double elapsed);
};

/// An item for gold; one of no cost is the gold section's free offer.
class PurchasableByCoinOfferItemInfo : public TimeBasedOfferItemInfo {
public:
    void Describe(Fields& fields) override;
    std::shared_ptr<Gifts::IGiftItem> OfferedItem() const override;

    int cost = 0;
    std::shared_ptr<Gifts::Gift> gift;
};

/// An item for watching a rewarded video.
class RewardedAdOfferItemInfo : public TimeBasedOfferItemInfo {
public:
    void Describe(Fields& fields) override;
    std::shared_ptr<Gifts::IGiftItem> OfferedItem() const override;

    std::shared_ptr<Gifts::Gift> gift;
};

/// The daily spin's record: its offer date follows the last free spin.
class DailySpinItemInfo : public TimeBasedOfferItemInfo {
public:
    /// Moves the offer date on to the local midnight after the last free spin, and drops the expiry then.
    std::optional<DateTime> OfferDate() override;
};

using DailySpin::DailySpinDatas;

/// The daily offers, in catalog order. Each pick is a fresh copy of an entry.
class TimeBasedOffersCatalog : public Object {
public:
    /// Gives up on finding an acceptable entry after this many rounds of a list.
    static constexpr int MOST_ROUNDS_TRIED = 2;

    void Describe(Fields& fields) override;

    std::shared_ptr<PurchasableByCoinOfferItemInfo> GetFreeCoinOffer(StoreData* storeData);
    std::shared_ptr<PurchasableByCoinOfferItemInfo> GetPurchasableByCoinOffer(StoreData& storeData);
    std::shared_ptr<RewardedAdOfferItemInfo> GetRewardedAdOffer(StoreData& storeData);
    std::shared_ptr<DailySpinItemInfo> GetDailySpinItemInfo();
    std::shared_ptr<TimeBasedOfferItemInfo> GetNextOffer(TimeBasedOfferKind kind, StoreData& storeData);
    static bool IsSameItemType(const Gifts::IGiftItem* item1, const Gifts::IGiftItem* item2);

    std::vector<std::shared_ptr<PurchasableByCoinOfferItemInfo>> freeCoinOfferItemInfos;
    std::vector<std::shared_ptr<PurchasableByCoinOfferItemInfo>> purchasableByCoinOfferItemInfos;
    std::vector<std::shared_ptr<RewardedAdOfferItemInfo>> rewardedAdOfferItemInfos;
    std::shared_ptr<DailySpinItemInfo> dailySpinItemInfo;
};
