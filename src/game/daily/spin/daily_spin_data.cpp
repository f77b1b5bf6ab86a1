#include "game/daily/spin/daily_spin_data.h"

#include "engine/core/clock.h"
#include "game/economy/game_economy.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/daily_offers/time_based_offer_item_ui.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/time_controller.h"

namespace DailySpin {
Gifts::ConsumableItems Copies(const Gifts::ConsumableItems& items) {
    Gifts::ConsumableItems copies;
    for (const auto& item : items) {
        copies.push_back(std::make_shared<Gifts::ConsumableItem>(item->giftType, item->amountType, item->amount));
    }
    return copies;
}

void SlicePack::Describe(Fields& fields) {
    fields("rate", rate);
    fields("gifts", gifts);
}

void SpinPack::Describe(Fields& fields) {
    fields("playerType", playerType);
    fields("slices", slices);
}

void DailySpinBuilder::Describe(Fields& fields) {
    fields("type", type);
    fields.Required("wheelBodySprite", wheelBodySprite);
    fields.Required("wheelCenterSprite", wheelCenterSprite);
    fields("perAngleDuration", perAngleDuration);
    fields("spinPacks", spinPacks);
}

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
        if (freeSpinDatas.size() > MAX_FREE_SPIN_RECORDS) {
            freeSpinDatas.erase(freeSpinDatas.begin());
        }
    }
    SaveSpinData();
}

void DailySpinDatas::AddSpinData(RewardedAdSpinData data) {
    for (RewardedAdSpinData& earlier : rewardedAdSpinDatas) {
        earlier.currentSlices.clear();
    }
    rewardedAdSpinDatas.push_back(std::move(data));
    SaveSpinData();
}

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
    if (const Ref<StoreController>& store = StoreController::Instance()) {
        store->SaveStoreData(true);
    }
}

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
            data.isGiftsCollected = true;
            isAnyCollected = true;
        }
    };
    std::ranges::for_each(freeSpinDatas, collect);
    std::ranges::for_each(goldenSpinDatas, collect);
    std::ranges::for_each(rewardedAdSpinDatas, collect);
    if (isAnyCollected) {
        SaveSpinData();
    }
}

std::optional<DateTime> DailySpinDatas::LastFreeSpinDate() const {
    return freeSpinDatas.empty() ? std::nullopt : std::optional(freeSpinDatas.back().date);
}

std::optional<DateTime> VerifiedNow(const DailySpinDatas& history) {
    if (history.freeSpinDatas.empty()) {
        return Clock::UtcNow();
    }
    const bool isSynced = ZubZorphServices::Instance() && ZubZorphServices::TimeService().IsSynced();
    return isSynced ? std::optional(TimeController::Instance()->CurrentTime().WithKind(DateTimeKind::Utc))
                    : std::nullopt;
}

bool IsDateAvailableToSpin(DateTime current, DateTime last) {
    return current.WithKind(DateTimeKind::Utc).ToLocalTime().Date() >
           last.WithKind(DateTimeKind::Utc).ToLocalTime().Date();
}

} // namespace DailySpin
