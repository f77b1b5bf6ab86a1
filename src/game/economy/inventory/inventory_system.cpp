/*
 * Keeps one record per catalog item, holding a count, a timer and the mode that says which of the
 * two applies. Awake loads the stored records and fits them to the catalog, then Start takes off
 * the time spent away and lets the TimeController drive SyncTimers. Changes to counts and added
 * time are stored at once, while the running down of timers waits for the next save, such as the
 * one on pause. Signals tell the rest of the game about new counts, modes and times.
 */
#include "game/economy/inventory/inventory_system.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/platform/preferences.h"
#include "game/economy/currency_change_controller.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/neighbours.h"
#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/startup/time_controller.h"

using Mode = Gifts::ConsumableItemAmountType;

REGISTER_TYPE(InventorySystem);

namespace {

// The counts of the player's items go to the server over its copy there.
const Preferences::TextRule inventoryRule(PlayerprefKeys::inventoryData, QZPlayerPrefs::ReadsAsRecord<InventoryData>);

constexpr double UPLOAD_SCORE_PER_ITEM = 20;
constexpr int REWARD_MULTIPLIER = 2;
constexpr InventoryItemType PRE_LEVEL_BOOSTERS[] = {InventoryItemType::HorizontalRocket, InventoryItemType::CrossRocket,
                                                    InventoryItemType::Bomb};

// Returns a reference into the list itself, so a change through it changes the record, and it must
// not be kept once the list is replaced. A missing type throws, which lets callers use the result
// unchecked.
template <class List>
auto& EntryOf(List& entries, InventoryItemType type) {
    const auto found = std::ranges::find_if(entries, [type](const auto& entry) { return entry.itemType == type; });
    if (found == entries.end()) {
        throw std::out_of_range("The inventory has no " + EnumName(type));
    }
    return *found;
}

void RecordChange(InventoryItemType type, Mode mode, int change, CurrencyChangeSource source) {
    CurrencyChangeController::Instance()->UpdateCurrencyChangeData(Extensions::ToConsumableItemType(type), mode, change,
                                                                   source);
}

} // namespace

void InventorySystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("availableItems", availableItems);
    fields.Required("boosterSelectionController", boosterSelectionController);
}

void InventorySystem::Awake() {
    Singleton::Awake();
    if (IsInstance()) {
        inventoryData =
            QZPlayerPrefs::GetRecord<InventoryData>(PlayerprefKeys::inventoryData).value_or(InventoryData());
        // Kept apart from the record, because each save overwrites lastLoginDate, and a save
        // before Start would otherwise hide how long the player was away.
        loadedSaveDate = DateTime::TryParse(inventoryData.lastLoginDate);
        ReconcileWithCatalog();
    }
}

// Rebuilds the records in catalog order, so that every catalog item can be looked up. A stored
// item keeps its record, a new one starts with its default count, and one that has left the
// catalog is dropped. On a first start nothing is stored and all get their defaults.
void InventorySystem::ReconcileWithCatalog() {
    std::vector<InventoryItemData> records;
    for (const InventoryItem& item : availableItems->inventoryItems) {
        const auto& stored = inventoryData.inventoryItemDatas;
        const auto found = std::ranges::find(stored, item.itemType, &InventoryItemData::itemType);
        InventoryItemData record =
            found == stored.end() ? InventoryItemData{.itemType = item.itemType, .count = item.defaultValue} : *found;
        // Time that was still flying when the game was left has not switched its item's mode yet.
        if (record.timer > 0) {
            record.mode = Mode::TimeBased;
        }
        records.push_back(record);
    }
    inventoryData.inventoryItemDatas = std::move(records);
}

void InventorySystem::Start() {
    // Silent gifts that were still waiting at the last save are muted again. This comes before the
    // timers catch up, which run down just the visible seconds.
    for (const auto& item : inventoryData.silentGift.consumableItems) {
        if (item->IsSilent() && item->amount > 0) {
            CurrencyObjectController::Instance()->MuteConsumableItemType(item);
        }
    }
    // Unlimited time counts down from when the record was stored, with the device's clock.
    const auto clock = TimeController::Instance();
    // A clock that was set back gives no positive time and is skipped. A negative step in
    // SyncTimers would lengthen the timers.
    if (const float secondsAway = clock->ElapsedTimeSince(loadedSaveDate, Clock::Now()); secondsAway > 0) {
        SyncTimers(secondsAway);
    }
    clock->RegisterListener(this, &InventorySystem::SyncTimers);
    clock->RegisterOnApplicationPauseAction(this, &InventorySystem::OnApplicationPauseAction);
    SceneLoader::OnLoaded.Subscribe(this, [this](const std::string&) { ResetCachedInventoryItemUsages(); });
}

const InventoryItem& InventorySystem::GetInventoryItem(InventoryItemType type) const {
    return EntryOf(availableItems->inventoryItems, type);
}

InventoryItemData& InventorySystem::GetInventoryItemData(InventoryItemType type) {
    return EntryOf(inventoryData.inventoryItemDatas, type);
}

const InventoryItemData& InventorySystem::GetInventoryItemData(InventoryItemType type) const {
    return EntryOf(inventoryData.inventoryItemDatas, type);
}

int InventorySystem::GetInventoryItemTimer(InventoryItemType type) const {
    return Numbers::RoundToInt(GetInventoryItemData(type).VisibleTimer());
}

// Goes by the whole timer, including seconds the player has not been shown yet, unlike
// GetRewardMultiplier.
bool InventorySystem::IsUsable(InventoryItemType type) const {
    const InventoryItemData& record = GetInventoryItemData(type);
    return record.IsTimeBased() ? record.timer > 0 : record.count > 0;
}

bool InventorySystem::IsTimeBasedModeActive(InventoryItemType type) const {
    return GetInventoryItemData(type).IsTimeBased() && IsUsable(type);
}

// An item that is unlimited right now cannot be selected even with a count of 2, because it needs
// no picking.
bool InventorySystem::CanInventoryItemBeSelected(InventoryItemType type) const {
    return !IsTimeBasedModeActive(type) && GetInventoryItemCount(type) > 0;
}

bool InventorySystem::AnyInventoryItemCanBeSelected() const {
    return std::ranges::any_of(PRE_LEVEL_BOOSTERS, [this](auto type) { return CanInventoryItemBeSelected(type); });
}

bool InventorySystem::ReadyToUse() const {
    return UserDataController::Instance()->levelIndex >= Constants::BOOSTER_UNLOCK_LEVEL;
}

bool InventorySystem::ReadyToUnlockBoosters() const {
    return UserDataController::Instance()->levelIndex == Constants::BOOSTER_UNLOCK_LEVEL;
}

int InventorySystem::GetRewardMultiplier() const {
    // Seconds that the player has not been shown yet do not run down, so they must not count either.
    const InventoryItemData& record = GetInventoryItemData(InventoryItemType::RewardMultiplier);
    const bool isActive = record.IsTimeBased() ? record.VisibleTimer() > 0 : record.count > 0;
    return isActive ? REWARD_MULTIPLIER : 1;
}

// The score is the enum's number plus one, so it depends on the boosters standing first in the
// enum. The timer is rounded: 0.4 s left already scores 0.
int InventorySystem::GetTimeBasedPreLevelBoosterScore(InventoryItemType type) const {
    return IsPreLevelBooster(type) && GetInventoryItemTimer(type) >= 1 ? static_cast<int>(type) + 1 : 0;
}

// All three unlimited give 1 + 2 + 3 = 6. The sum does not tell which ones are active: both
// rockets give 3, as the bomb alone does.
int InventorySystem::GetTotalTimeBasedPreLevelBoosterScore() const {
    int score = 0;
    for (const InventoryItemType type : PRE_LEVEL_BOOSTERS) {
        score += GetTimeBasedPreLevelBoosterScore(type);
    }
    return score;
}

void InventorySystem::IncreaseInventoryItem(InventoryItemType type, int value, CurrencyChangeSource source,
                                            bool updateCloud, bool forceIncrease) {
    if (!forceIncrease) {
        // Cuts the gain to the room below the maximum. Three below it, a gain of 5 adds 3; at or
        // above it the value becomes zero or less, and nothing is stored or signalled.
        value = std::min(value, Constants::MAXIMUM_INVENTORY_ITEM_COUNT - GetInventoryItemCount(type));
    }
    if (value >= 1) {
        ApplyCountChange(type, value, source, updateCloud);
    }
}

void InventorySystem::DecreaseInventoryItem(InventoryItemType type, int value, CurrencyChangeSource source,
                                            bool updateCloud) {
    // A use in unlimited mode costs no count, but it is still added to the usages of this scene
    // below.
    if (!GetInventoryItemData(type).IsTimeBased()) {
        ApplyCountChange(type, -value, source, updateCloud);
    }
    CacheInventoryItemUsage(type, value);
}

void InventorySystem::ApplyCountChange(InventoryItemType type, int change, CurrencyChangeSource source,
                                       bool updateCloud) {
    InventoryItemData& record = GetInventoryItemData(type);
    // The sum saturates instead of overflowing, and the count stops at zero: 2 with a change of -3
    // gives 0.
    record.count = std::max(0, Numbers::SaturatingAdd(record.count, change));
    SaveInventoryItems();
    RecordChange(type, Mode::CountBased, change, source);
    if (updateCloud) {
        // The hint grows with the size of the change in either direction, so gaining 3 and
        // spending 3 both give 60.
        Economy::HintCurrencyUpload(Numbers::ToInt(std::abs(change * UPLOAD_SCORE_PER_ITEM)));
    }
    // Sent last, so listeners read a count that is already changed and stored.
    LevelSignals::InventoryItemCountChanged(type);
}

// New time adds to what is left: 600 s and another 1800 s make 2400 s. The mode signal goes out
// only if the item was counted before.
void InventorySystem::AddInfinityTime(InventoryItemType type, float seconds, CurrencyChangeSource source) {
    InventoryItemData& record = GetInventoryItemData(type);
    record.timer += seconds;
    SetInventoryItemMode(record, Mode::TimeBased);
    // Stored at once, as counts are, or a run that is killed before its next pause loses the time.
    SaveInventoryItems();
    RecordChange(type, Mode::TimeBased, Numbers::RoundToInt(seconds), source);
}

// Overwrites the value instead of adding to it, without the maximum, the change record or the
// upload hint of the other paths. A time of 0 leaves the mode as it is; SyncTimers switches it
// back.
void InventorySystem::SetInventoryItemCount(InventoryItemType type, int value, Mode mode) {
    InventoryItemData& record = GetInventoryItemData(type);
    if (mode == Mode::CountBased) {
        record.count = value;
    } else {
        record.timer = static_cast<float>(value);
        if (value > 0) {
            SetInventoryItemMode(record, Mode::TimeBased);
        }
    }
    SaveInventoryItems();
    LevelSignals::InventoryItemCountChanged(type);
}

void InventorySystem::SetInventoryItemMode(InventoryItemData& record, Mode mode) {
    // The new mode is in the record before the signal goes out, as listeners read it from there.
    // Setting the same mode again stays silent, so more time on an unlimited item does not reset
    // its tile.
    if (std::exchange(record.mode, mode) != mode) {
        OnInventoryItemModeChanged(record.itemType);
    }
}

void InventorySystem::SetInventoryItemLastSeenMode(InventoryItemType type, bool force) {
    InventoryItemData& record = GetInventoryItemData(type);
    const bool hasIntroduction = type == InventoryItemType::StreakVoucher || type == InventoryItemType::ExtraMoves;
    // Only StreakVoucher and ExtraMoves can be held back, and only while their last seen mode is
    // empty. Once it has a value, they follow the current mode like all the others.
    if (force || record.lastSeenMode || !hasIntroduction) {
        record.lastSeenMode = record.mode;
        OnInventoryItemLastSeenModeChanged(type, record.mode);
    }
}

std::optional<int> InventorySystem::TryToGetInventoryItemUsage(InventoryItemType type) const {
    const auto found = inGameInventoryUsages.find(type);
    return found == inGameInventoryUsages.end() ? std::nullopt : std::optional(found->second);
}

Ref<ITutorial> InventorySystem::GetTutorial(InventoryItemType type) const {
    const auto found = tutorials.find(type);
    return found == tutorials.end() ? nullptr : found->second;
}

void InventorySystem::SyncTimers(float seconds) {
    for (InventoryItemData& record : inventoryData.inventoryItemDatas) {
        if (!record.IsTimeBased()) {
            continue;
        }
        // Takes off no more than the visible seconds. With 10 s visible and 30 s passed it removes
        // 10, so the timer does not go below zero and the item turns back to counted.
        record.timer -= std::min(record.VisibleTimer(), seconds);
        if (record.VisibleTimer() == 0) {
            SetInventoryItemMode(record, Mode::CountBased);
            SetInventoryItemLastSeenMode(record.itemType);
        }
        // Sent for the last step too, with 0, after the mode has changed.
        OnInventoryItemTimeUpdated(record.itemType, record.VisibleTimer());
    }
}

// Stamps the time with every save, because the next start counts the timers down from that moment.
// The gift still waiting for its animation is stored along, so that Start can mute it again.
void InventorySystem::SaveInventoryItems() {
    inventoryData.SetLastLoginTime(Clock::Now());
    inventoryData.silentGift = CurrencyObjectController::Instance()->waitingGiftToBeAnimated;
    QZPlayerPrefs::SetRecord(PlayerprefKeys::inventoryData, inventoryData, JsonMode::WriteNulls);
}

void InventorySystem::OnApplicationPauseAction(bool pause) {
    if (pause) {
        SaveInventoryItems();
    }
}
