#pragma once

#include "engine/core/date_time.h"
#include "engine/core/named_enum.h"
#include "engine/render/sprite.h"
#include "game/economy/gifts/gift_items.h"

#include <memory>
#include <optional>
#include <vector>

class TimeBasedOfferItemInfo;

namespace DailySpin {

NAMED_ENUM(SpinType, Free, RewardedAd, InAppPurchase);
NAMED_ENUM(PlayerType, NonPayer, Payer);

/// One slice of a wheel. One gift is an ordinary prize; several are the jackpot, none the way to the golden wheel.
struct SlicePack {
    void Describe(Fields& fields);

    float rate = 0;
    Gifts::ConsumableItems gifts;
};

/// The slices of a wheel, in wheel order, for one kind of player.
struct SpinPack {
    void Describe(Fields& fields);

    PlayerType playerType = PlayerType::NonPayer;
    std::vector<SlicePack> slices;
};

/// A wheel: its packs in the order of the spins of a day or of a player's life, and how fast it turns.
struct DailySpinBuilder {
    void Describe(Fields& fields);

    /// The n-th spin takes the n-th pack, and the last one repeats. Only the free wheel keeps to the player's kind.
    const SpinPack& GetSpinPack(PlayerType player, int spinIndex) const;

    SpinType type = SpinType::Free;
    /// The wheel's look in the panel.
    Sprite wheelBodySprite;
    Sprite wheelCenterSprite;
    /// Of a turn, for each degree.
    int perAngleDuration = 2;
    std::vector<SpinPack> spinPacks;
};

/// One spin: recorded when it starts, given its gifts when the wheel stops, and marked once they are granted.
struct DailySpinData {
    void Describe(Fields& fields);

    bool NeedToSelectGifts() const { return gifts.empty(); }
    bool NeedToCollectSelectedGifts() const { return !gifts.empty() && !isGiftsCollected; }

    SpinType type = SpinType::Free;
    /// UTC.
    DateTime date;
    Gifts::ConsumableItems gifts;
    bool isGiftsCollected = false;
};

/// A spin paid for with an ad. Landing on the golden slice earns one golden spin.
struct RewardedAdSpinData : DailySpinData {
    void Describe(Fields& fields);

    bool IsExistWaitingGoldenSpinReward() const { return goldenSpinRewarded && !isGiftsCollected; }

    std::vector<SlicePack> currentSlices;
    bool goldenSpinRewarded = false;
};

/// Every spin of the player, kept with the store's data.
struct DailySpinDatas {
    static constexpr int MAX_FREE_SPIN_RECORDS = 50;

    void Describe(Fields& fields);

    DailySpinData* GetLastSpinData(SpinType type);
    RewardedAdSpinData* GetLastRewardedSpinData();
    void AddSpinData(DailySpinData data);
    void AddSpinData(RewardedAdSpinData data);
    void AddGifts(DailySpinData& data, const Gifts::ConsumableItems& selected);
    void AddGoldenSpinGift(RewardedAdSpinData& data);
    void SaveSpinData();

    /// Drops the ad spins of earlier UTC days; nothing without a trusted time.
    void CheckRewardedAdSpinStreak();
    int RewardedAdSpinStreak();
    bool IsExistWaitingGoldenSpinReward() const;
    bool IsExistAnyGoldenSpinRewardedStreak() const;
    /// Grants what spins left behind: those whose wheel stopped but whose prize was never claimed.
    void TryToCollectWaitingGifts();

    std::optional<DateTime> LastFreeSpinDate() const;

    std::vector<DailySpinData> freeSpinDatas;
    std::vector<RewardedAdSpinData> rewardedAdSpinDatas;
    std::vector<DailySpinData> goldenSpinDatas;
    std::shared_ptr<TimeBasedOfferItemInfo> dailySpinItemInfo;
};

/// New items of the same types and amounts.
Gifts::ConsumableItems Copies(const Gifts::ConsumableItems& items);

/// The server's time once the daily spin has been used, for a player could otherwise move the clock for more; the
/// device's before. Nothing while a used spin has no server time to go by.
std::optional<DateTime> VerifiedNow(const DailySpinDatas& history);
/// Whether `current` falls on a later local calendar day than `last`. Each date takes the offset of its own day, so
/// that a day of 23 or 25 hours counts as one.
bool IsDateAvailableToSpin(DateTime current, DateTime last);

} // namespace DailySpin
