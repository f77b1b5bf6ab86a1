/*
 * Runs an event that deals catalog items into stages and uncovers one item for each point scored.
 * Activation takes a collection, deals the shuffled catalog over it and starts the score at zero.
 * The start of a level caches a point if the player may still score, IncreaseEventScore turns
 * points into found items, and IncreaseStageIndex moves on from a stage. Which items are found is
 * not stored: it follows from the score and the dealt order. Activation and reset leave
 * `collection` and `data.stages` pointing at one shared object, so a change through either shows
 * in both.
 */
#include "game/events/duel_collection/first_try_collection/first_try_collection.h"

#include "game/events/framework/event_record_rule.h"
#include "game/foundation/storage/stored_record.h"
#include <cmath>

#include "engine/assets/phrases.h"
#include "engine/core/json.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/events/duel_collection/first_try_collection/first_try_collection_screens.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/extensions/collections.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/bars/gameplay_pin.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/flow/menu_offers.h"

REGISTER_TYPE(InGameEvents::FirstTryCollection);

namespace InGameEvents {

namespace FirstTryCollectionEvent {

void CollectionItem::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Required("icon", icon);
    fields.Required("name", name);
    fields.Required("descriptionKey", descriptionKey);
}

void CollectionCatalog::Describe(Fields& fields) {
    fields.Required("catalog", catalog);
}

// Returns a pointer into the catalog, or null for an unknown id. With duplicate ids the first one
// wins.
const CollectionItem* CollectionCatalog::GetCollectionItem(std::string_view id) const {
    const auto found = std::ranges::find(catalog, id, &CollectionItem::id);
    return found == catalog.end() ? nullptr : &*found;
}

void ItemData::Describe(Fields& fields) {
    fields("id", id);
    fields("cachedNewBadgeState", cachedNewBadgeState);
}

void FirstTryCollectionStageInfo::Describe(Fields& fields) {
    StageInfo::Describe(fields);
    fields("gift", gift);
    fields("itemsData", itemsData);
    fields("isGiftCollected", isGiftCollected);
}

} // namespace FirstTryCollectionEvent

namespace {

namespace Track = IStageBasedAdditions;
using namespace FirstTryCollectionEvent;

constexpr float RATIO_TOLERANCE = 0.000001f;

// A deep copy by way of JSON, so it carries what Describe lists. Copying just the pointer would
// let DealItems write its items and shrunken requirements into the fallback collection itself.
std::shared_ptr<Stages> CopyOf(const std::shared_ptr<Stages>& stages) {
    return stages ? Json::Read<std::shared_ptr<Stages>>(Json::Write(*stages)) : nullptr;
}

int LevelTryCount() {
    const auto& ranking = UserRankingSystem::Instance();
    return ranking ? ranking->LevelTryCount() : 0;
}

// Near 1 the tolerance is about 0.000001, so a rounding error passes while 2 of 3 items (0.667)
// does not. A ratio well above 1 is false too.
bool IsOne(float ratio) {
    const float tolerance =
        std::max(RATIO_TOLERANCE * std::max(std::abs(ratio), 1.0f), 8 * std::numeric_limits<float>::min());
    return std::abs(ratio - 1) < tolerance;
}

} // namespace

void FirstTryCollectionData::Describe(Fields& fields) {
    StageBasedData::Describe(fields);
    // The dealt stages are stored with the score because the score has meaning only against them:
    // a new deal during a run would change which items count as found.
    fields("stages", stages);
    fields("tryCountOffset", tryCountOffset);
}

void FirstTryCollection::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields.Required("collectionCatalog", collectionCatalog);
    fields.Required("tokenIcon", tokenIcon);
    fields.Required("fallbackCollection", fallbackCollection);
    fields.Required("pinTemplate", pinTemplate);
    fields.Required("continuePanelCustomFieldPrefab", continuePanelCustomFieldPrefab);
    fields("testValue", testValue);
}

void FirstTryCollection::OnEnable() {
    LevelSignals::OnLevelStarted.Subscribe(this, &FirstTryCollection::CacheEventScore);
}

void FirstTryCollection::OnDisable() {
    LevelSignals::OnLevelStarted.Unsubscribe(this);
}

void FirstTryCollection::ResetData() {
    data = {};
    data.stages = CopyOf(fallbackCollection);
    collection = data.stages;
}

void FirstTryCollection::PrepareForInitialize() {
    collection = CopyOf(fallbackCollection);
    ResetData();
}

const EventRecordRule recordRule(InGameEventType::FirstTryCollection,
                                 QZPlayerPrefs::ReadsAsRecord<FirstTryCollectionData>);

void FirstTryCollection::Initialize(const InGameEventData& record) {
    RestoreRunOrReset(record);
}

// Needs `collection` to be set. Fills each stage with its own run of the shuffled catalog; `next`
// carries on from stage to stage, so no catalog entry is dealt twice.
void FirstTryCollection::DealItems() {
    std::vector<const CollectionItem*> deck;
    for (const CollectionItem& item : collectionCatalog.catalog) {
        deck.push_back(&item);
    }
    Extensions::Shuffle(deck, eventIndex);
    size_t next = 0;
    for (int stage = 0; stage < StageCount(); ++stage) {
        FirstTryCollectionStageInfo& info = collection->items[stage];
        info.gift = info.gift ? Extensions::RemoveUnavailableItems(info.gift) : nullptr;
        // A stage whose gift is missing, or has no countable items left after the filter, pays
        // gold instead. The old gift's collectionInfo is carried over before the gift is replaced.
        if (!info.gift || info.gift->consumableItems.empty()) {
            auto gold =
                Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, EMPTIED_GIFT_GOLD)});
            gold->collectionInfo = info.gift ? info.gift->collectionInfo : std::nullopt;
            info.gift = gold;
        }
        info.itemsData.clear();
        info.isGiftCollected = false;
        // A catalog smaller than the album would leave a stage that no win can fill: its requirement shrinks to the
        // pictures that are left.
        const int wanted = Track::GetRequiredScore(*this, stage);
        // With 10 items and three stages that want 4 each, the stages get 4, 4 and 2, and the last
        // requirement becomes 2. A further stage would get 0 and count as full at once.
        const int dealt = static_cast<int>(std::min<size_t>(wanted, deck.size() - next));
        for (int k = 0; k < dealt; ++k) {
            info.itemsData.push_back({.id = deck[next++]->id});
        }
        if (dealt < wanted) {
            info.requiredScore = dealt;
        }
    }
}

void FirstTryCollection::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                                       bool checkUIController) {
    Track::InitializeCollection<Stages>(*this, activationInfo.specificData);
    // The fallback steps in when the activation's own data gives no collection or one without
    // stages.
    if (!collection || collection->items.empty()) {
        collection = CopyOf(fallbackCollection);
    }
    data = {};
    data.stages = collection;
    DealItems();
    data = {};
    data.stages = collection;
    // Tries made before the event began are not held against the player. The base activation comes
    // last, when the stages are dealt and the data is ready.
    data.tryCountOffset = LevelTryCount();
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
}

// Tries since the offset was taken. Activated at a level count of 3, the event reads 0, and 1
// after the next try. If the level's count falls below the offset the result is negative, which is
// why CanScoreBeIncreased tests for zero or less.
int FirstTryCollection::TryCount() const {
    return LevelTryCount() - data.tryCountOffset;
}

const FirstTryCollectionStageInfo* FirstTryCollection::CurrentStageInfo() const {
    return data.currentStage >= 0 && data.currentStage < StageCount() ? &StageAt(data.currentStage) : nullptr;
}

FirstTryCollectionStageInfo* FirstTryCollection::GetStageData(int stageIndex) {
    return collection && stageIndex >= 0 && stageIndex < StageCount() ? &collection->items[stageIndex] : nullptr;
}

// The event score runs through all stages, so the requirements of earlier ones come off first.
// With requirements 4 and 5, a score of 6 in stage 1 gives 6 - 4 = 2. The clamp keeps the result
// between 0 and the stage's requirement.
int FirstTryCollection::FoundInCurrentStage() const {
    if (!CurrentStageInfo()) {
        return 0;
    }
    const int before = data.currentStage > 0 ? Track::GetCumulativeRequiredScore(*this, data.currentStage - 1) : 0;
    return std::clamp(data.eventScore - before, 0, Track::GetRequiredScore(*this, data.currentStage));
}

bool FirstTryCollection::IsCurrentStageFull() const {
    if (!CurrentStageInfo()) {
        return false;
    }
    // A stage that was dealt no items has nothing to find, so it is full without asking for a
    // ratio.
    if (Track::GetRequiredScore(*this, data.currentStage) == 0) {
        return true;
    }
    return IsOne(Track::GetStageCompleteRatio(*this, data.currentStage, data.eventScore));
}

// Either 0 or 1, since it looks at the current stage alone.
int FirstTryCollection::ClaimableGiftCount() const {
    const auto* stage = CurrentStageInfo();
    return stage && IsCurrentStageFull() && !stage->isGiftCollected ? 1 : 0;
}

bool FirstTryCollection::AllItemsCollected() const {
    return data.eventScore >= Track::MaxScore(*this);
}

// Without a cached score, one point is enough to count as new; otherwise the score must differ
// from the cached one.
bool FirstTryCollection::NewCollectionItemExists() const {
    return data.eventScore >= 1 && (!data.cachedScore || data.eventScore != *data.cachedScore);
}

// An uncollected gift keeps the event open to the player even after its time has run out.
bool FirstTryCollection::IsReadyToInteract() const {
    return ClaimableGiftCount() >= 1 || remaningSeconds > 0;
}

// Counts the stages left behind, not the items found in the present one: index 2 of 5 stages gives
// 0.4. Without stages it is 0, which avoids a division by zero.
float FirstTryCollection::GetEventCompleteRatio() const {
    return StageCount() > 0 ? static_cast<float>(data.currentStage) / static_cast<float>(StageCount()) : 0;
}

const CollectionItem* FirstTryCollection::GetItem(std::string_view id) const {
    return collectionCatalog.GetCollectionItem(id);
}

// Items are found in the order they were dealt, so the number found is also the index of the next
// one: with 2 found, it is itemsData[2]. Null when the stage has none left or the id is not in the
// catalog.
const CollectionItem* FirstTryCollection::GetNextMissingItem() const {
    const auto* stage = CurrentStageInfo();
    const int found = FoundInCurrentStage();
    if (!stage || found >= static_cast<int>(stage->itemsData.size())) {
        return nullptr;
    }
    return GetItem(stage->itemsData[found].id);
}

// A full stage takes no more points until IncreaseStageIndex moves on, so points never spill into
// the next stage. The last stage has no successor and stays closed once full.
bool FirstTryCollection::CanScoreBeIncreased() const {
    return eventState == InGameEventState::Active && TryCount() <= 0 && !IsCurrentStageFull();
}

void FirstTryCollection::CacheEventScore() {
    if (CanScoreBeIncreased()) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, 1, true, 1);
    }
}

void FirstTryCollection::IncreaseEventScore(int value) {
    // The check is repeated for each point because CollectItem can fill the stage. With one item
    // missing, a value of 3 adds one and drops the other two.
    for (int i = 0; i < value; ++i) {
        if (CanScoreBeIncreased()) {
            CollectItem();
        }
    }
    // Cleared after the loop, since the checks above still depend on it: at a level count of 3
    // with offset 3, clearing first would read as 3 tries and refuse the points. It is cleared
    // even when no point was taken.
    data.tryCountOffset = 0;
}

// The claim image is switched on just by the point that carries the score into another stage
// index. `data.currentStage` stays where it is; that step belongs to IncreaseStageIndex.
void FirstTryCollection::CollectItem() {
    const int before = Track::GetStageIndex(*this, data.eventScore);
    ++data.eventScore;
    if (Track::GetStageIndex(*this, data.eventScore) > before) {
        SetClaimImageVisible(true);
    }
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

// The stage being left is remembered in cachedStage before the index moves. On the last stage
// neither changes, though the data is still saved.
void FirstTryCollection::IncreaseStageIndex() {
    if (data.currentStage < StageCount() - 1) {
        data.cachedStage = data.currentStage;
        ++data.currentStage;
    }
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

void FirstTryCollection::ResetNewBadgeStates() {
    if (auto* stage = GetStageData(data.currentStage)) {
        for (ItemData& item : stage->itemsData) {
            item.cachedNewBadgeState = false;
        }
    }
}

// Indices outside the stages or the stage's dealt items are ignored.
void FirstTryCollection::SetNewBadgeState(int stageIndex, int itemIndex, bool isNew) {
    auto* stage = GetStageData(stageIndex);
    if (stage && itemIndex >= 0 && itemIndex < static_cast<int>(stage->itemsData.size())) {
        stage->itemsData[itemIndex].cachedNewBadgeState = isNew;
    }
}

// The tutorial goes first. After that the panel is due for a new item that comes with a claimable
// gift, for the very first item of the event with index 0, or once the event is completed. Other
// new items do not bring it up.
bool FirstTryCollection::IsReadyToShow() {
    if (IsReadyToActivateTutorial().isReady) {
        return false;
    }
    const bool isNew = NewCollectionItemExists();
    return (isNew && ClaimableGiftCount() > 0) || (isNew && data.eventScore == 1 && eventIndex == 0) ||
           eventState == InGameEventState::Completed;
}

std::string FirstTryCollection::GetTimerText(int seconds, bool shortenText) const {
    // The finished text replaces the time only when the event needs no introduction, every item is
    // found and the current gift has been taken.
    if (!IsReadyToIntroduce() && AllItemsCollected() && ClaimableGiftCount() == 0) {
        return Phrases::Get("InGameEvents/Finished");
    }
    return InGameEvent::GetTimerText(seconds, shortenText);
}

void FirstTryCollection::AddTestScore() {
    IncreaseEventScore(testValue);
    if (const auto controller = FirstTryCollectionUIController()) {
        controller->SetEventButtonProgression(false);
        controller->ForgetBuiltAlbum();
    }
}

// The pin is created once and switched on again later. A false result leaves an existing pin as it
// was, so it does not hide it.
bool FirstTryCollection::TryToShowGameplayPin() {
    if (!CanScoreBeIncreased()) {
        return false;
    }
    const auto& game = GameManager::Instance();
    const auto hud = game ? game->gameUIController : nullptr;
    if (!hud || !hud->gameplayPin) {
        return false;
    }
    if (!pin) {
        pin = Instantiate(pinTemplate, hud->gameplayPin->node);
    }
    pin->SetActive(true);
    return true;
}

// The method has the same name as the class and hides it in here, so the type must be written with
// its namespace. Callers check the result for null.
Ref<InGameEvents::FirstTryCollectionUIController> FirstTryCollection::FirstTryCollectionUIController() const {
    return uiController.As<InGameEvents::FirstTryCollectionUIController>();
}

// Offers the panel in a single menu check, and just on the way back from a level.
void FirstTryCollection::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check != MenuCheck::OtherEvents || !offers.isBackFromLevel || !IsReadyToShow()) {
        return;
    }
    if (const auto controller = FirstTryCollectionUIController()) {
        offers.Add("FirstTryCollection", controller->FullScreenPanel());
    }
}

} // namespace InGameEvents
