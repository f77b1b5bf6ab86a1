/*
 * Works out which level and calendar gifts are due, and keeps the lists of those already
 * collected. The lists live in the preferences and are read afresh for each question, so no copy
 * in memory can go stale. Level and calendar gifts share IsListed and ListAndUpload and differ
 * only in key and entry type. Finding a gift and recording it are separate calls: a gift remains
 * due until its caller saves it.
 */
#include "game/economy/special/special_gifts.h"

#include "game/economy/neighbours.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/stored_record.h"

REGISTER_TYPE(SpecialLevelGifts);
REGISTER_TYPE(SpecialTimePeriodGifts);

namespace {

struct CollectedSpecialGiftDatas {
    void Describe(Fields& fields) { fields("collectedGiftIDs", collectedGiftIDs); }

    std::vector<std::string> collectedGiftIDs;
};

// Read as empty, a list would let its gifts be collected again, and go up over the server's copy.
const Preferences::TextRule levelGiftsRule(PlayerprefKeys::collectedSpecialLevelIndexes,
                                           QZPlayerPrefs::ReadsAsRecord<std::vector<int>>);
const Preferences::TextRule periodGiftsRule(PlayerprefKeys::collectedSpecialTimePeriodGifts,
                                            QZPlayerPrefs::ReadsAsRecord<std::vector<std::string>>);

// A key without a stored record yields an empty one, so a new player has collected nothing.
template <class Record>
Record Stored(std::string_view key) {
    return QZPlayerPrefs::GetRecord<Record>(key).value_or(Record());
}

// Entry must match the type the key was written with: int for level indexes, std::string for
// calendar gift IDs.
template <class Entry>
bool IsListed(std::string_view key, const Entry& entry) {
    return std::ranges::count(Stored<std::vector<Entry>>(key), entry) > 0;
}

// Saving the same entry again neither grows the list nor causes another upload. The upload comes
// after the write, so that it includes the new entry.
template <class Entry>
void ListAndUpload(std::string_view key, const Entry& entry) {
    if (!IsListed(key, entry)) {
        auto entries = Stored<std::vector<Entry>>(key);
        entries.push_back(entry);
        QZPlayerPrefs::SetRecord(key, entries);
        Economy::UploadPlayerPrefs();
    }
}

int ShownLevel() {
    return UserDataController::Instance()->shownLevelIndex;
}

} // namespace

void SpecialLevelGift::Describe(Fields& fields) {
    fields.Required("levelIndex", levelIndex);
    fields.Required("gifts", gifts);
}

void SpecialLevelGifts::Describe(Fields& fields) {
    fields("levelSpecificGifts", levelSpecificGifts);
    fields("periodicGifts", periodicGifts);
}

// A gift for exactly this level replaces the periodic ones; they are not added together. With
// intervals 5, 10 and 20 at level 30, 5 fits, 10 fits and is longer, and 20 leaves a remainder of
// 10, so the gifts of 10 are returned.
Gifts::ConsumableItems SpecialLevelGifts::GetGifts() const {
    const int level = ShownLevel();
    // Level 0 must be ruled out here, because 0 is divisible by every interval.
    if (level == 0 || IsListed(PlayerprefKeys::collectedSpecialLevelIndexes, level)) {
        return {};
    }
    const auto specific = std::ranges::find(levelSpecificGifts, level, &SpecialLevelGift::levelIndex);
    if (specific != levelSpecificGifts.end()) {
        return specific->gifts;
    }
    // Starts with interval 0 and no gifts, which is also the answer when no interval fits.
    SpecialLevelGift longest;
    for (const SpecialLevelGift& periodic : periodicGifts) {
        // The comparison comes first and so keeps an interval of 0 from reaching the division. Of
        // two equal intervals, the earlier entry stays.
        if (periodic.levelIndex > longest.levelIndex && level % periodic.levelIndex == 0) {
            longest = periodic;
        }
    }
    return longest.gifts;
}

// Records the level shown at the time of this call, so it must run before the shown level moves on
// from the one whose gifts were given.
void SpecialLevelGifts::SaveCollectedLevelIndex() const {
    ListAndUpload(PlayerprefKeys::collectedSpecialLevelIndexes, ShownLevel());
}

void SpecialTimePeriodGift::Describe(Fields& fields) {
    fields.Required("ID", ID);
    fields("minLevelIndex", minLevelIndex);
    fields.Required("title", title);
    fields.Required("description", description);
    fields.Required("start", start);
    fields.Required("finish", finish);
    fields("gift", gift);
}

void SpecialTimePeriodGifts::Describe(Fields& fields) {
    fields("dateSpecificGifts", dateSpecificGifts);
}

// Returns copies of the entries, but each still shares its Gift with the catalog.
std::vector<SpecialTimePeriodGift> SpecialTimePeriodGifts::GetGifts(DateTime targetDateTime) const {
    std::vector<SpecialTimePeriodGift> due;
    std::ranges::copy_if(dateSpecificGifts, std::back_inserter(due), [&](const SpecialTimePeriodGift& gift) {
        return IsReadyToCollect(targetDateTime, gift) && !IsAlreadyCollected(gift.ID);
    });
    return due;
}

// Checks level and window only; whether the gift was collected is a separate question, which
// GetGifts asks as well.
bool SpecialTimePeriodGifts::IsReadyToCollect(DateTime targetDateTime, const SpecialTimePeriodGift& gift) const {
    return ShownLevel() >= gift.minLevelIndex && gift.start <= targetDateTime && targetDateTime <= gift.finish;
}

bool SpecialTimePeriodGifts::IsAlreadyCollected(const std::string& id) const {
    return IsListed(PlayerprefKeys::collectedSpecialTimePeriodGifts, id);
}

void SpecialTimePeriodGifts::SaveCollectedSpecialTimePeriodGiftID(const std::string& id) const {
    ListAndUpload(PlayerprefKeys::collectedSpecialTimePeriodGifts, id);
}

bool SpecialGiftController::IsReadyToCollect(const std::string& id) {
    const auto collected = Stored<CollectedSpecialGiftDatas>(PlayerprefKeys::collectedSpecialGiftDatas);
    return std::ranges::count(collected.collectedGiftIDs, id) == 0;
}

// An ID already on record is not added twice. Unlike ListAndUpload, this sends nothing to the
// server.
void SpecialGiftController::CollectSpecialGift(const std::string& id) {
    if (IsReadyToCollect(id)) {
        auto collected = Stored<CollectedSpecialGiftDatas>(PlayerprefKeys::collectedSpecialGiftDatas);
        collected.collectedGiftIDs.push_back(id);
        QZPlayerPrefs::SetRecord(PlayerprefKeys::collectedSpecialGiftDatas, collected);
    }
}
