/*
 * Stores and reads the season pass's records and does the arithmetic that needs nothing but those
 * records. The Describe methods serve both directions: writing leaves out empty lists, and reading
 * repairs what the text left null, so that later code finds gifts and stages to work with. Remote
 * tuning comes in through ZudOrivRemoteData::Parse, which answers bad text with defaults.
 * StagesAdditions wraps a plain stage list in a short-lived adapter, so that the shared stage
 * arithmetic can run on it without a pass.
 */
#include "game/events/season_pass/zud_oriv_data.h"

#include "engine/core/json.h"
#include "engine/core/log.h"

#include <algorithm>
#include <strings.h>

REGISTER_TYPE(InGameEvents::ZudOrivGift);
REGISTER_TYPE(InGameEvents::Stages);

namespace InGameEvents {

namespace {

/// Writes a list only when it holds something; reading always takes it.
template <class List>
void NonEmpty(Fields& fields, std::string_view name, List& list) {
    if (fields.IsReading() || !list.empty()) {
        fields(name, list);
    }
}

/// The stage arithmetic of a bare stage list.
class FixedStages final : public IStages {
public:
    FixedStages(const Stages& stages, float multiplier) : stages(stages) { data.stageMultiplier = multiplier; }

    const StageBasedData& Data() const override { return data; }
    int StageCount() const override { return stages.ItemCount(); }
    // An index outside the list throws std::out_of_range.
    const StageInfo& StageAt(int index) const override { return stages.items.at(index); }

private:
    // Held by reference, so the adapter must not outlive the list; the functions below use it as a
    // temporary within one call.
    const Stages& stages;
    StageBasedData data;
};

} // namespace

void ZudOrivGift::Describe(Fields& fields) {
    // A loose gift has no collection info worth storing.
    if (fields.IsReading() || Source() != Gifts::CollectionSource::Unpacked) {
        fields("collectionInfo", collectionInfo);
    }
    NonEmpty(fields, "consumableItems", consumableItems);
    NonEmpty(fields, "avatars", avatars);
    NonEmpty(fields, "inGameEventTokens", inGameEventTokens);
    NonEmpty(fields, "inGameEventTokenMultipliers", inGameEventTokenMultipliers);
    NonEmpty(fields, "itemBuilders", itemBuilders);
    // Null entries would otherwise reach AllItems and whoever walks it. The kept list is dropped
    // too, as it may stem from the contents before reading.
    if (fields.IsReading()) {
        std::erase(consumableItems, nullptr);
        std::erase(avatars, nullptr);
        std::erase(inGameEventTokens, nullptr);
        std::erase(inGameEventTokenMultipliers, nullptr);
        std::erase(itemBuilders, nullptr);
        allItems.reset();
    }
}

Gifts::GiftItems ZudOrivGift::AllItems() const {
    // The list is built on the first call and later changes to the vectors do not show until
    // ForgetAllItems is called. Callers get a copy, so changing it leaves the kept one alone.
    if (!allItems) {
        allItems = Gift::AllItems();
        allItems->insert(allItems->end(), itemBuilders.begin(), itemBuilders.end());
    }
    return *allItems;
}

std::shared_ptr<Gifts::Gift> ZudOrivGift::WithoutBuilders(const Gifts::GiftItems& items) {
    Gifts::GiftItems kept;
    // The cast tells builders by their dynamic type: of three items with one builder, two are
    // kept. The items themselves are shared with the source gift, not cloned.
    std::ranges::copy_if(items, std::back_inserter(kept), [](const auto& item) {
        return !std::dynamic_pointer_cast<Gifts::EnvironmentItemBuilder>(item);
    });
    auto gift = std::make_shared<Gifts::Gift>();
    gift->AddGiftItems(kept);
    return gift;
}

void ZudOrivStageGifts::Describe(Fields& fields) {
    fields("free", free);
    fields("premium", premium);
    // The text may hold null for either gift; an empty gift takes its place, so that both can be
    // used without a null check.
    if (fields.IsReading()) {
        free = free ? free : std::make_shared<ZudOrivGift>();
        premium = premium ? premium : std::make_shared<ZudOrivGift>();
    }
}

void ZudOrivStageInfo::Describe(Fields& fields) {
    StageInfo::Describe(fields);
    fields("gifts", gifts);
}

void ZudOrivProductRecord::Describe(Fields& fields) {
    fields("name", name);
}

void Stages::Describe(Fields& fields) {
    Collection::Describe(fields);
    NonEmpty(fields, "mastersLeagueRewards", mastersLeagueRewards);
    fields("templateID", templateID);
    fields("inAppProduct", inAppProduct);
}

void GiftCollectData::Describe(Fields& fields) {
    fields("isFreeGiftCollected", isFreeGiftCollected);
    fields("isPremiumGiftCollected", isPremiumGiftCollected);
}

int GiftCollectData::GetCollectableGiftCount(bool isPurchased) const {
    // With nothing claimed this gives 1 for a player without the pass and 2 for a buyer. Once the
    // free gift is claimed, they get 0 and 1.
    return (isFreeGiftCollected ? 0 : 1) + (isPurchased && !isPremiumGiftCollected ? 1 : 0);
}

void ZudOrivDetailedOfferPanelData::Describe(Fields& fields) {
    fields("lastSeenDate", lastSeenDate);
    fields("lastSeenLevel", lastSeenLevel);
    fields("lastSeenStageIndex", lastSeenStageIndex);
}

void ZudOrivDetailedOfferPanelData::UpdateData(std::optional<DateTime> date, std::optional<int> level,
                                               std::optional<int> stageIndex) {
    // All three are replaced together: an argument of none clears its member and does not keep the
    // older value.
    lastSeenDate = date;
    lastSeenLevel = level;
    lastSeenStageIndex = stageIndex;
}

void ZudOrivData::Describe(Fields& fields) {
    StageBasedData::Describe(fields);
    fields("stages", stages);
    fields("impressionCount", impressionCount);
    fields("zudOrivPurchased", zudOrivPurchased);
    fields("multipliedScore", multipliedScore);
    NonEmpty(fields, "giftCollectDatas", giftCollectDatas);
    NonEmpty(fields, "outdatedTemplates", outdatedTemplates);
    fields("detailedOfferPanelData", detailedOfferPanelData);
    fields("mastersLeagueData", mastersLeagueData);
    // A null in the text would replace the default list, while other code goes straight to the
    // stages.
    if (fields.IsReading() && !stages) {
        stages = std::make_shared<Stages>();
    }
}

void StageData::Describe(Fields& fields) {
    fields("multiplier", multiplier);
    fields("alternateStages", alternateStages);
}

void DetailedPanelDisplayConditions::Describe(Fields& fields) {
    fields("stageIndexes", stageIndexes);
    fields("levelFrequencyForMastersLeague", levelFrequencyForMastersLeague);
}

std::optional<int> DetailedPanelDisplayConditions::GetNextStageIndex(std::optional<int> lastShownIndex) const {
    // The first match in list order wins, so the list has to ascend. With 5 and 17 listed, nothing
    // shown gives 5, 5 gives 17, and 17 gives none.
    for (const int index : stageIndexes) {
        if (!lastShownIndex || index > *lastShownIndex) {
            return index;
        }
    }
    return std::nullopt;
}

void ZudOrivRemoteData::Describe(Fields& fields) {
    fields("starterPassId", starterPassId);
    fields("stageData", stageData);
    fields("tutorialProperty", tutorialProperty);
    fields("detailedPanelDisplayConditions", detailedPanelDisplayConditions);
}

ZudOrivRemoteData ZudOrivRemoteData::Parse(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    Value value;
    try {
        value = Json::Parse(text);
    } catch (const JsonError& error) {
        Log::Warning("ZudOrivRemoteData is unreadable, the defaults apply: {}", error.what());
        return {};
    }
    // Valid JSON may still be a number or a list, which has no members to look up.
    if (!value.IsMap()) {
        Log::Warning("ZudOrivRemoteData is no record, the defaults apply");
        return {};
    }
    // The record and its offer conditions take only what the text gives: a member left out is empty or 0. The stage
    // tuning starts from its defaults. A record that lacks its stage tuning or its offer conditions keeps the
    // defaults of that part, so that the pass is never left without them.
    const auto has = [&value](std::string_view name) {
        // Names match in full but without regard to case, and a member that is null counts as left
        // out. The lengths are compared first, as strncasecmp alone would accept a longer key that
        // merely begins with the name.
        return std::ranges::any_of(value.Members(), [name](const Value& member) {
            return member.Key().size() == name.size() &&
                   strncasecmp(member.Key().data(), name.data(), name.size()) == 0 && !member.IsNull();
        });
    };
    ZudOrivRemoteData record;
    // An empty record thus yields 0 here, while empty text returned above with the default of 1.
    record.tutorialProperty = 0;
    if (has("detailedPanelDisplayConditions")) {
        // Cleared before reading, so that conditions giving just a frequency end up with no stages
        // and not with the default 17.
        record.detailedPanelDisplayConditions = {.stageIndexes = {}, .levelFrequencyForMastersLeague = 0};
    }
    try {
        ReadValue(record, value, {});
    } catch (const JsonError& error) {
        Log::Warning("ZudOrivRemoteData is unreadable, the defaults apply: {}", error.what());
        // The record may be half filled when reading throws, so fresh defaults are returned in its
        // place.
        return {};
    }
    return record;
}

namespace StagesAdditions {

int GetRequiredScore(const Stages& stages, int stageIndex, float multiplier) {
    return IStageBasedAdditions::GetRequiredScore(FixedStages(stages, multiplier), stageIndex);
}

int GetCumulativeRequiredScore(const Stages& stages, int stageIndex) {
    // Before the first stage nothing is required, so an index of -1 gives 0 without asking the
    // list.
    return stageIndex < 0 ? 0 : IStageBasedAdditions::GetCumulativeRequiredScore(FixedStages(stages, 1), stageIndex);
}

int GetStageIndex(const Stages& stages, int score) {
    // A negative result of the shared lookup becomes the first stage, index 0.
    return std::max(0, IStageBasedAdditions::GetStageIndex(FixedStages(stages, 1), score));
}

} // namespace StagesAdditions

} // namespace InGameEvents
