#pragma once

#include "engine/core/date_time.h"
#include "game/economy/gifts/gift.h"

struct SpecialLevelGift {
    void Describe(Fields& fields);

    /// The level, or for a periodic gift the interval.
    int levelIndex = 0;
    Gifts::ConsumableItems gifts;
};

/// The gifts for reaching certain levels. Which were collected is read from the preferences each time.
class SpecialLevelGifts : public SingletonScriptableObject<SpecialLevelGifts> {
public:
    void Describe(Fields& fields) override;

    /// The catalog's own items that are due at the shown level; empty when none is.
    Gifts::ConsumableItems GetGifts() const;
    void SaveCollectedLevelIndex() const;

private:
    std::vector<SpecialLevelGift> levelSpecificGifts;
    /// Of several intervals that fit, the longest wins.
    std::vector<SpecialLevelGift> periodicGifts;
};

/// A gift for a window of the player's local calendar.
struct SpecialTimePeriodGift {
    void Describe(Fields& fields);

    std::string ID;
    int minLevelIndex = 0;
    /// Keys of phrases.
    std::string title;
    std::string description;
    /// Both ends count.
    DateTime start;
    DateTime finish;
    std::shared_ptr<Gifts::Gift> gift;
};

class SpecialTimePeriodGifts : public SingletonScriptableObject<SpecialTimePeriodGifts> {
public:
    void Describe(Fields& fields) override;

    /// Those that are due at a local time and not yet collected.
    std::vector<SpecialTimePeriodGift> GetGifts(DateTime targetDateTime) const;
    bool IsReadyToCollect(DateTime targetDateTime, const SpecialTimePeriodGift& gift) const;
    bool IsAlreadyCollected(const std::string& id) const;
    void SaveCollectedSpecialTimePeriodGiftID(const std::string& id) const;

private:
    std::vector<SpecialTimePeriodGift> dateSpecificGifts;
};

/// Remembers, on this device only, which time-limited gift panels were collected.
namespace SpecialGiftController {

bool IsReadyToCollect(const std::string& id);
void CollectSpecialGift(const std::string& id);

} // namespace SpecialGiftController
