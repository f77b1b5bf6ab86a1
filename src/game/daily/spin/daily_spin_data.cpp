/*
 * Holds the data behind the daily wheel: slices with their gifts, the packs a wheel chooses from,
 * and the history of spins. A spin is added as a record, receives copies of the selected gifts
 * through AddGifts, and is paid out by TryToCollectWaitingGifts; each step that changes a record
 * this way saves the store. MultiplySlices raises the amounts on drawn slices through SlicePack
 * and its gifts. Gifts are held by shared pointers, so code that changes amounts or keeps gifts
 * works on deep copies.
 */
#include "game/daily/spin/daily_spin_data.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "game/economy/game_economy.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/daily_offers/time_based_offer_item_ui.h"
#include "game/shop/daily_offers/time_based_offer_section.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(DailySpin::ProgressiveConsumableItem);

namespace DailySpin {
// Builds plain ConsumableItem objects, so a progressive gift keeps its current amount but loses
// its table. Entries must not be null.
Gifts::ConsumableItems Copies(const Gifts::ConsumableItems& items) {
    Gifts::ConsumableItems copies;
    for (const auto& item : items) {
        copies.push_back(std::make_shared<Gifts::ConsumableItem>(item->giftType, item->amountType, item->amount));
    }
    return copies;
}

ProgressiveConsumableItems Copies(const ProgressiveConsumableItems& items) {
    ProgressiveConsumableItems copies;
    for (const auto& item : items) {
        // Nulls are dropped, so a slice built from the result can use its gifts without a check.
        if (item) {
            copies.push_back(std::make_shared<ProgressiveConsumableItem>(item->giftType, item->amountType, item->amount,
                                                                         item->progressiveAmounts));
        }
    }
    return copies;
}

void ProgressiveConsumableItemAmount::Describe(Fields& fields) {
    fields("multipliers", multipliers);
    fields("amount", amount);
}

ProgressiveConsumableItem::ProgressiveConsumableItem(Gifts::ConsumableItemType giftType,
                                                     Gifts::ConsumableItemAmountType amountType, int amount,
                                                     std::vector<ProgressiveConsumableItemAmount> progressiveAmounts)
    : ConsumableItem(giftType, amountType, amount), progressiveAmounts(std::move(progressiveAmounts)) {}

void ProgressiveConsumableItem::Describe(Fields& fields) {
    ConsumableItem::Describe(fields);
    fields("progressiveAmounts", progressiveAmounts);
}

// Tens count the big multipliers and ones the others: one big and two others give 12, in whatever
// order they came. Codes stay distinct while a list has fewer than ten of the others.
int MultiplierCode(const StreakMultipliers& multipliers) {
    int code = 0;
    for (const StreakMultiplierType type : multipliers) {
        code += type == StreakMultiplierType::BigRewardedAdMultiplier ? 10 : 1;
    }
    return code;
}

// Returns a pointer into progressiveAmounts, or null when no entry has the same mix. The first
// match wins.
const ProgressiveConsumableItemAmount*
ProgressiveConsumableItem::GetProgressiveGiftAmount(const StreakMultipliers& multipliers) const {
    const int code = MultiplierCode(multipliers);
    const auto entry = std::ranges::find_if(progressiveAmounts, [code](const ProgressiveConsumableItemAmount& entry) {
        return MultiplierCode(entry.multipliers) == code;
    });
    return entry == progressiveAmounts.end() ? nullptr : &*entry;
}

void ProgressiveConsumableItem::MultiplyAmount(const StreakMultipliers& multipliers) {
    if (multipliers.empty() || progressiveAmounts.empty()) {
        return;
    }
    if (const ProgressiveConsumableItemAmount* entry = GetProgressiveGiftAmount(multipliers)) {
        // The table holds final amounts, not factors: an entry of 30 turns 10 into 30. A mix
        // without an entry leaves the amount as it was.
        amount = entry->amount;
    }
}

void StreakMultiplierProbabilites::Describe(Fields& fields) {
    fields("type", type);
    fields("probabilities", probabilities);
}

// Deep-copies the gifts, because MultiplyAmount changes them in place and would otherwise reach
// other packs sharing them.
SlicePack::SlicePack(float rate, const ProgressiveConsumableItems& gifts,
                     const std::vector<StreakMultiplierProbabilites>& streakMultiplierProbabilites,
                     const StreakMultipliers& multipliers)
    : rate(rate), streakMultiplierProbabilites(streakMultiplierProbabilites), gifts(Copies(gifts)),
      multipliers(multipliers) {}

SlicePack::SlicePack(const SlicePack& other)
    : SlicePack(other.rate, other.gifts, other.streakMultiplierProbabilites, other.multipliers) {}

// Builds a deep copy first and assigns from that temporary. The inner assignment has to resolve to
// a move assignment; with this overload alone it would call itself without end.
SlicePack& SlicePack::operator=(const SlicePack& other) {
    if (this != &other) {
        *this = SlicePack(other);
    }
    return *this;
}

void SlicePack::Describe(Fields& fields) {
    fields("rate", rate);
    fields("streakMultiplierProbabilites", streakMultiplierProbabilites);
    fields("gifts", gifts);
    // Stored with the ad spin that carries the streak, so that its multiplied amounts outlast a restart.
    fields("Multipliers", multipliers);
    // MultiplyGiftAmounts dereferences the gifts unchecked, so null entries must not survive
    // loading.
    if (fields.IsReading()) {
        std::erase(gifts, nullptr);
    }
}

// A type without an entry, or an index outside its list, yields 0, and a slice with 0 cannot be
// hit in the draw of MultiplySlices.
float SlicePack::GetStreakMultiplierProbability(StreakMultiplierType type, int streakIndex) const {
    const auto entry = std::ranges::find(streakMultiplierProbabilites, type, &StreakMultiplierProbabilites::type);
    if (entry == streakMultiplierProbabilites.end() || streakIndex < 0 ||
        streakIndex >= std::ssize(entry->probabilities)) {
        return 0;
    }
    return entry->probabilities[streakIndex];
}

void SlicePack::MultiplyGiftAmounts(StreakMultiplierType type) {
    // The new type joins the earlier ones before the lookup, so a big multiplier after a smaller
    // one selects the entry for code 11, not 10.
    multipliers.push_back(type);
    for (const auto& gift : gifts) {
        gift->MultiplyAmount(multipliers);
    }
}

// The returned list shares its gift objects with the slice; AddGifts copies them before storing.
Gifts::ConsumableItems SlicePack::Items() const {
    return {gifts.begin(), gifts.end()};
}

// Draws slices by weight, raises their gifts within the given vector and returns the chosen
// indices in the order drawn. The result can be empty.
std::vector<int> MultiplySlices(std::vector<SlicePack>& slices, StreakMultiplierType type, int positionInType) {
    const int count = static_cast<int>(slices.size());
    const auto excluded = std::ranges::find_if(slices, [](const SlicePack& slice) { return slice.gifts.size() != 1; });
    // The first slice that does not hold exactly one gift is never chosen. If there is no such
    // slice, this index equals count and matches nothing.
    const int excludedIndex = static_cast<int>(excluded - slices.begin());
    // Wheel data that offers fewer slices than the bulb multiplies gets what it has.
    int eligible = 0;
    float total = 0;
    for (int index = 0; index < count; ++index) {
        total += slices[index].GetStreakMultiplierProbability(type, 0);
        eligible += index != excludedIndex && slices[index].GetStreakMultiplierProbability(type, positionInType) > 0;
    }
    // A big multiplier wants two slices, another type one. With a single eligible slice the big
    // one asks for 1, so the loop does not wait for a second that cannot come.
    const int wanted = std::min(type == StreakMultiplierType::BigRewardedAdMultiplier ? 2 : 1, eligible);
    std::vector<int> chosen;
    constexpr int MAX_DRAWS = 1000;
    // A draw that lands on the excluded slice or on one already chosen is discarded and repeated.
    // The bound ends the loop if that goes on, and then fewer than wanted come back.
    for (int draw = 0; draw < MAX_DRAWS && std::ssize(chosen) < wanted; ++draw) {
        const float drawn = Random::Range(0.001f, std::max(total, 0.001f));
        float cumulative = 0;
        for (int index = 0; index < count; ++index) {
            cumulative += slices[index].GetStreakMultiplierProbability(type, positionInType);
            // With weights 30, 50 and 20 and a draw of 45, the sum first passes it at 80, so index
            // 1 is hit.
            if (cumulative > drawn) {
                if (index != excludedIndex && std::ranges::find(chosen, index) == chosen.end()) {
                    chosen.push_back(index);
                }
                break;
            }
        }
    }
    for (const int index : chosen) {
        // Multiplying a copy and putting it back gives the slice new gift objects, so a holder of
        // the old ones sees no change.
        SlicePack copy = slices[index];
        copy.MultiplyGiftAmounts(type);
        slices[index] = std::move(copy);
    }
    return chosen;
}

void SpinPack::Describe(Fields& fields) {
    fields("playerType", playerType);
    fields("slices", slices);
}

void DailySpinBuilder::Describe(Fields& fields) {
    fields("type", type);
    fields.Required("wheelBodySprite", wheelBodySprite);
    fields.Required("wheelCenterSprite", wheelCenterSprite);
    // The header is the one sprite here that is not required.
    fields("wheelHeaderSprite", wheelHeaderSprite);
    fields("perAngleDuration", perAngleDuration);
    fields("spinPacks", spinPacks);
    fields.Required("iconPinSprite", iconPinSprite);
    fields.Required("iconBodySprite", iconBodySprite);
    fields.Required("iconCenterSprite", iconCenterSprite);
}

// Free spins use the packs of the given player type, other spins use the whole list, and a free
// spin without a match falls back to that list too. An index past the end stays on the last pack:
// with three packs, 5 picks index 2. spinPacks must not be empty, and the returned reference
// points into it.
const SpinPack& DailySpinBuilder::GetSpinPack(PlayerType player, int spinIndex) const {
    std::vector<const SpinPack*> packs;
    for (const SpinPack& pack : spinPacks) {
        if (type != SpinType::Free || pack.playerType == player) {
            packs.push_back(&pack);
        }
    }
    if (packs.empty()) {
        for (const SpinPack& pack : spinPacks) {
            packs.push_back(&pack);
        }
    }
    const int last = static_cast<int>(packs.size()) - 1;
    return *packs.at(std::clamp(spinIndex, 0, last));
}

void DailySpinData::Describe(Fields& fields) {
    fields("type", type);
    fields("date", date);
    fields("gifts", gifts);
    fields("isGiftsCollected", isGiftsCollected);
    if (fields.IsReading()) {
        std::erase(gifts, nullptr);
    }
}

void RewardedAdSpinData::Describe(Fields& fields) {
    DailySpinData::Describe(fields);
    fields("currentSlices", currentSlices);
    fields("goldenSpinRewarded", goldenSpinRewarded);
}

void DailySpinDatas::Describe(Fields& fields) {
    fields("freeSpinDatas", freeSpinDatas);
    fields("rewardedAdSpinDatas", rewardedAdSpinDatas);
    fields("goldenSpinDatas", goldenSpinDatas);
    fields("dailySpinItemInfo", dailySpinItemInfo);
}

// The pointer leads into the stored history, so adding or pruning records can invalidate it. Null
// means that no such spin is recorded.
DailySpinData* DailySpinDatas::GetLastSpinData(SpinType type) {
    switch (type) {
    case SpinType::Free:
        return freeSpinDatas.empty() ? nullptr : &freeSpinDatas.back();
    case SpinType::RewardedAd:
        return GetLastRewardedSpinData();
    case SpinType::InAppPurchase:
        return goldenSpinDatas.empty() ? nullptr : &goldenSpinDatas.back();
    }
    return nullptr;
}

RewardedAdSpinData* DailySpinDatas::GetLastRewardedSpinData() {
    return rewardedAdSpinDatas.empty() ? nullptr : &rewardedAdSpinDatas.back();
}

void DailySpinDatas::AddSpinData(DailySpinData data) {
    if (data.type == SpinType::InAppPurchase) {
        goldenSpinDatas.push_back(std::move(data));
    } else {
        freeSpinDatas.push_back(std::move(data));
        // Drops the oldest record; GetLastSpinData and LastFreeSpinDate read only the newest.
        if (freeSpinDatas.size() > MAX_FREE_SPIN_RECORDS) {
            freeSpinDatas.erase(freeSpinDatas.begin());
        }
    }
    SaveSpinData();
}

void DailySpinDatas::AddSpinData(RewardedAdSpinData data) {
    // Only the newest ad spin keeps its slices. The older records themselves stay, because their
    // number is the streak.
    for (RewardedAdSpinData& earlier : rewardedAdSpinDatas) {
        earlier.currentSlices.clear();
    }
    rewardedAdSpinDatas.push_back(std::move(data));
    SaveSpinData();
}

// The record has to belong to this history for the save to include it. Gifts are appended, so a
// second call adds to the first.
void DailySpinDatas::AddGifts(DailySpinData& data, const Gifts::ConsumableItems& selected) {
    for (auto& copy : Copies(selected)) {
        data.gifts.push_back(std::move(copy));
    }
    SaveSpinData();
}

void DailySpinDatas::AddGoldenSpinGift(RewardedAdSpinData& data) {
    data.goldenSpinRewarded = true;
    SaveSpinData();
}

void DailySpinDatas::SaveSpinData() {
    // Without a store the change stays in memory, unsaved.
    if (const Ref<StoreController>& store = StoreController::Instance()) {
        store->SaveStoreData(true);
    }
}

// Erases ad spins of other days but does not save; the shorter list is written with the next save.
// Without a verified time nothing is erased.
void DailySpinDatas::CheckRewardedAdSpinStreak() {
    const std::optional<DateTime> now = VerifiedNow(*this);
    if (rewardedAdSpinDatas.empty() || !now) {
        return;
    }
    // The streak follows the UTC day.
    std::erase_if(rewardedAdSpinDatas, [&](const RewardedAdSpinData& data) {
        return data.date.WithKind(DateTimeKind::Utc).DayOfYear() != now->DayOfYear();
    });
}

// Prunes before counting, so a call may invalidate pointers from GetLastRewardedSpinData.
int DailySpinDatas::RewardedAdSpinStreak() {
    CheckRewardedAdSpinStreak();
    return static_cast<int>(rewardedAdSpinDatas.size());
}

bool DailySpinDatas::IsExistWaitingGoldenSpinReward() const {
    return std::ranges::any_of(rewardedAdSpinDatas, &RewardedAdSpinData::IsExistWaitingGoldenSpinReward);
}

bool DailySpinDatas::IsExistAnyGoldenSpinRewardedStreak() const {
    return std::ranges::any_of(rewardedAdSpinDatas, &RewardedAdSpinData::goldenSpinRewarded);
}

void DailySpinDatas::TryToCollectWaitingGifts() {
    bool isAnyCollected = false;
    const auto collect = [&](DailySpinData& data) {
        if (data.NeedToCollectSelectedGifts()) {
            GameEconomy::Instance()->CollectItems(data.gifts, CurrencyChangeSource::DailySpinPanel, true, true);
            // This flag is stored with the record, so the payout is remembered after a restart.
            data.isGiftsCollected = true;
            isAnyCollected = true;
        }
    };
    std::ranges::for_each(freeSpinDatas, collect);
    std::ranges::for_each(goldenSpinDatas, collect);
    std::ranges::for_each(rewardedAdSpinDatas, collect);
    // One save covers the records paid in this pass, and the next offer is set only if something
    // was paid.
    if (isAnyCollected) {
        SaveSpinData();
        SetNextDailySpinOffer();
    }
}

// Does nothing when the store or its time-based section is absent.
void SetNextDailySpinOffer() {
    if (const Ref<StoreController>& store = StoreController::Instance()) {
        if (const Ref<TimeBasedOfferSection> section = store->GetSection<TimeBasedOfferSection>()) {
            section->SetNextDailySpinOffer();
        }
    }
}

std::optional<DateTime> DailySpinDatas::LastFreeSpinDate() const {
    return freeSpinDatas.empty() ? std::nullopt : std::optional(freeSpinDatas.back().date);
}

// Before the first free spin, Clock::UtcNow is enough. After that a time is given only once the
// TimeService is synced; until then the result is empty, IsReadyToSpinFree says no and the ad
// streak is left as it is.
std::optional<DateTime> VerifiedNow(const DailySpinDatas& history) {
    if (history.freeSpinDatas.empty()) {
        return Clock::UtcNow();
    }
    const bool isSynced = ZubZorphServices::Instance() && ZubZorphServices::TimeService().IsSynced();
    return isSynced ? std::optional(TimeController::Instance()->CurrentTime().WithKind(DateTimeKind::Utc))
                    : std::nullopt;
}

// Compares calendar days in local time, not elapsed hours. At UTC+3, a spin at 20:00 UTC falls at
// 23:00 local time, so at 21:30 UTC, 00:30 on the next local day, another is allowed.
bool IsDateAvailableToSpin(DateTime current, DateTime last) {
    return current.WithKind(DateTimeKind::Utc).ToLocalTime().Date() >
           last.WithKind(DateTimeKind::Utc).ToLocalTime().Date();
}

} // namespace DailySpin
