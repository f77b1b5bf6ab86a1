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

NAMED_ENUM(StreakMultiplierType, SmallRewardedAdMultiplier, BigRewardedAdMultiplier);
using StreakMultipliers = std::vector<StreakMultiplierType>;

/// What a gift amounts to once exactly this combination of multipliers has been applied, in any order.
struct ProgressiveConsumableItemAmount {
    void Describe(Fields& fields);

    StreakMultipliers multipliers;
    int amount = 0;
};

/// A prize of the wheel that the day's ad streak can raise, by a table of amounts for each mix of multipliers.
class ProgressiveConsumableItem : public Gifts::ConsumableItem {
public:
    ProgressiveConsumableItem() = default;
    ProgressiveConsumableItem(Gifts::ConsumableItemType giftType, Gifts::ConsumableItemAmountType amountType,
                              int amount, std::vector<ProgressiveConsumableItemAmount> progressiveAmounts);

    void Describe(Fields& fields) override;

    /// Takes the table's amount for these multipliers; without a matching entry the amount stays.
    void MultiplyAmount(const StreakMultipliers& multipliers);
    /// The first entry whose multipliers count as many small and as many big ones.
    const ProgressiveConsumableItemAmount* GetProgressiveGiftAmount(const StreakMultipliers& multipliers) const;

    std::vector<ProgressiveConsumableItemAmount> progressiveAmounts;
};
using ProgressiveConsumableItems = std::vector<std::shared_ptr<ProgressiveConsumableItem>>;

/// Small and big multipliers told apart by tens, so that their order does not count.
int MultiplierCode(const StreakMultipliers& multipliers);

/// For one kind of streak bulb, the weight of a slice at each of that kind's bulbs in turn.
struct StreakMultiplierProbabilites {
    void Describe(Fields& fields);

    StreakMultiplierType type = StreakMultiplierType::SmallRewardedAdMultiplier;
    std::vector<float> probabilities;
};

/// One slice of a wheel. One gift is an ordinary prize; several are the jackpot, none the way to the golden wheel.
/// A copy is deep, so that the streak's multipliers never reach the wheel's data.
struct SlicePack {
    SlicePack() = default;
    SlicePack(float rate, const ProgressiveConsumableItems& gifts,
              const std::vector<StreakMultiplierProbabilites>& streakMultiplierProbabilites,
              const StreakMultipliers& multipliers);
    SlicePack(const SlicePack& other);
    SlicePack& operator=(const SlicePack& other);
    SlicePack(SlicePack&&) = default;
    SlicePack& operator=(SlicePack&&) = default;

    void Describe(Fields& fields);

    /// 0 without an entry for the type or past the end of its weights.
    float GetStreakMultiplierProbability(StreakMultiplierType type, int streakIndex) const;
    /// Adds one multiplier and prices every gift for all that the slice has taken.
    void MultiplyGiftAmounts(StreakMultiplierType type);
    const StreakMultipliers& Multipliers() const { return multipliers; }
    /// The same gifts, as the economy takes them.
    Gifts::ConsumableItems Items() const;

    float rate = 0;
    std::vector<StreakMultiplierProbabilites> streakMultiplierProbabilites;
    ProgressiveConsumableItems gifts;

private:
    StreakMultipliers multipliers;
};

/// Draws the slices that one streak bulb multiplies, `positionInType` being its place among the bulbs of its kind,
/// and multiplies them. Never the first slice whose gift count is not one; a big bulb takes two different slices.
std::vector<int> MultiplySlices(std::vector<SlicePack>& slices, StreakMultiplierType type, int positionInType);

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
    /// Behind the title over the wheel; the ad wheel has none.
    Sprite wheelHeaderSprite;
    /// Of a turn, for each degree.
    int perAngleDuration = 2;
    std::vector<SpinPack> spinPacks;
    /// The small wheel that stands for this one: on the store's tile, and as the golden slice of the ad wheel.
    Sprite iconPinSprite;
    Sprite iconBodySprite;
    Sprite iconCenterSprite;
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
    /// Unsaved.
    static void SetGiftsCollected(DailySpinData& data) { data.isGiftsCollected = true; }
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

/// Moves the store's daily-spin tile on to its next offer once a spin's gifts are granted, and saves the store's data.
void SetNextDailySpinOffer();

/// New items of the same types and amounts.
Gifts::ConsumableItems Copies(const Gifts::ConsumableItems& items);
ProgressiveConsumableItems Copies(const ProgressiveConsumableItems& items);

/// The server's time once the daily spin has been used, for a player could otherwise move the clock for more; the
/// device's before. Nothing while a used spin has no server time to go by.
std::optional<DateTime> VerifiedNow(const DailySpinDatas& history);
/// Whether `current` falls on a later local calendar day than `last`. Each date takes the offset of its own day, so
/// that a day of 23 or 25 hours counts as one.
bool IsDateAvailableToSpin(DateTime current, DateTime last);

} // namespace DailySpin
