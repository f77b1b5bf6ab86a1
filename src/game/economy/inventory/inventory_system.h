#pragma once

#include "game/economy/inventory/booster_selection_controller.h"
#include "game/economy/inventory/inventory_data.h"
#include "game/foundation/singleton.h"

#include <map>

class ITutorial;

/// The player's boosters, power-ups and vouchers. Each is counted, or for a while unlimited.
class InventorySystem : public Singleton<InventorySystem> {
public:
    void Describe(Fields& fields) override;

    const InventoryItem& GetInventoryItem(InventoryItemType type) const;
    /// Every type has a record.
    InventoryItemData& GetInventoryItemData(InventoryItemType type);
    const InventoryItemData& GetInventoryItemData(InventoryItemType type) const;
    InventoryData& GetInventoryData() { return inventoryData; }
    int GetInventoryItemCount(InventoryItemType type) const { return GetInventoryItemData(type).count; }
    /// The visible seconds, rounded.
    int GetInventoryItemTimer(InventoryItemType type) const;

    bool IsUsable(InventoryItemType type) const;
    bool IsTimeBasedModeActive(InventoryItemType type) const;
    bool CanInventoryItemBeSelected(InventoryItemType type) const;
    bool AnyInventoryItemCanBeSelected() const;
    /// Whether the pre-level boosters are unlocked, and whether this is the very level that unlocks them.
    bool ReadyToUse() const;
    bool ReadyToUnlockBoosters() const;
    int GetRewardMultiplier() const;
    /// 1 for an unlimited rocket, 2 for the cross rocket and 3 for the bomb.
    int GetTimeBasedPreLevelBoosterScore(InventoryItemType type) const;
    int GetTotalTimeBasedPreLevelBoosterScore() const;

    /// These four are for `GameEconomy`.
    void IncreaseInventoryItem(InventoryItemType type, int value, CurrencyChangeSource source, bool updateCloud,
                               bool forceIncrease);
    void DecreaseInventoryItem(InventoryItemType type, int value, CurrencyChangeSource source, bool updateCloud);
    void AddInfinityTime(InventoryItemType type, float seconds, CurrencyChangeSource source);
    void SetInventoryItemCount(InventoryItemType type, int value, Gifts::ConsumableItemAmountType mode);

    void SetInventoryItemMode(InventoryItemData& record, Gifts::ConsumableItemAmountType mode);
    /// Unless forced, it leaves alone the items that a tutorial has yet to introduce.
    void SetInventoryItemLastSeenMode(InventoryItemType type, bool force = false);
    void SetInventoryItemLastSeenModeToNull(InventoryItemType type) { GetInventoryItemData(type).lastSeenMode.reset(); }

    /// How many were used since the scene last changed; nothing when none was.
    std::optional<int> TryToGetInventoryItemUsage(InventoryItemType type) const;
    void CacheInventoryItemUsage(InventoryItemType type, int value) { inGameInventoryUsages[type] += value; }
    void ResetCachedInventoryItemUsages() { inGameInventoryUsages.clear(); }
    void IncreaseUsageCount(InventoryItemType type, int value = 1) { GetInventoryItemData(type).usageCount += value; }

    /// May be empty.
    Ref<ITutorial> GetTutorial(InventoryItemType type) const;
    void SetTutorial(InventoryItemType type, Ref<ITutorial> tutorial) { tutorials[type] = std::move(tutorial); }

    void AddPreLevelGift(InventoryItemType type) { preLevelGifts.push_back(type); }
    void ResetPreLevelGifts() { preLevelGifts.clear(); }

    void SaveInventoryItems();
    /// Lets so many seconds pass.
    void SyncTimers(float seconds);

    Ref<BoosterSelectionController> boosterSelectionController;
    /// The boosters that the next level places for free.
    std::vector<InventoryItemType> preLevelGifts;

    Signal<InventoryItemType, Gifts::ConsumableItemAmountType> OnInventoryItemLastSeenModeChanged;
    /// With the visible seconds.
    Signal<InventoryItemType, float> OnInventoryItemTimeUpdated;
    Signal<InventoryItemType> OnInventoryItemModeChanged;

protected:
    void Awake() override;
    void Start() override;

private:
    void ReconcileWithCatalog();
    void ApplyCountChange(InventoryItemType type, int change, CurrencyChangeSource source, bool updateCloud);
    void OnApplicationPauseAction(bool pause);

    std::shared_ptr<InventoryItems> availableItems;
    InventoryData inventoryData;
    /// When the record that the game started with was stored.
    std::optional<DateTime> loadedSaveDate;
    std::map<InventoryItemType, int> inGameInventoryUsages;
    std::map<InventoryItemType, Ref<ITutorial>> tutorials;
};
