/*
 * Makes pictures of rewards, flies them to their counters and keeps a record of what is still in
 * the air. Pictures come from the pool through GetCurrencyObject and may be queued in
 * collectedCurrencyObjects; a batch flight empties that queue, starts one flight for each picture
 * and grants the items together. A flight mutes its item in waitingGiftToBeAnimated before any
 * grant of its own and unmutes it after landing. Counters and WaitUntilLanded read that same
 * record, so every consumable that is muted needs a matching unmute.
 */
#include "game/economy/flight/currency_object_controller.h"

#include "engine/core/numbers.h"
#include "engine/ui/canvas.h"
#include "game/economy/flight/reward_motion.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/extensions/collections.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/ui/currency_target_position_mapper.h"

using namespace Gifts;

REGISTER_TYPE(CurrencyObjectController);

namespace {

// Each flight of a batch gets this same delay, so the pictures leave together and not one after
// another.
constexpr int BATCH_DELAY_MILLISECONDS = 100;
constexpr float COIN_BAR_PULSE = 1.05f;

// Returns a pointer into the gift, valid only while the gift keeps that entry, or null when there
// is no entry of this type and amount type.
ConsumableItem* FindEntry(const Gift& gift, ConsumableItemType type, ConsumableItemAmountType amountType) {
    const auto found =
        std::ranges::find_if(gift.consumableItems, [&](const auto& entry) { return entry->Is(type, amountType); });
    return found == gift.consumableItems.end() ? nullptr : found->get();
}

// An item of another kind, or null, fails the cast and is ignored, so a caller may offer the same
// item to several lists.
template <class Item>
void HoldOnce(std::vector<std::shared_ptr<Item>>& list, const std::shared_ptr<IGameItem>& item) {
    const auto held = std::dynamic_pointer_cast<Item>(item);
    if (held && Extensions::IndexOf(list, held) < 0) {
        list.push_back(held);
    }
}

// Compares by event type and not by identity: another token of the same event also counts as held.
template <class Item>
bool HoldsLike(const std::vector<std::shared_ptr<Item>>& list, const IGameItem& item) {
    const auto* like = item.As<Item>();
    return like && std::ranges::find(list, like->eventType, &Item::eventType) != list.end();
}

/// Lets the inventory show what has just landed.
void RevealInInventory(ConsumableItemType itemType, bool isTimed) {
    const auto& inventory = InventorySystem::Instance();
    const InventoryItemType type = Extensions::ToInventoryItemType(itemType);
    if (isTimed) {
        inventory->OnInventoryItemModeChanged(type);
        // Bound by reference, so that the mode is set on the record itself and not on a copy.
        if (InventoryItemData& record = inventory->GetInventoryItemData(type); record.IsTimeBased()) {
            inventory->SyncTimers(0);
        } else {
            inventory->SetInventoryItemMode(record, ConsumableItemAmountType::TimeBased);
        }
    }
    inventory->SetInventoryItemLastSeenMode(type);
}

} // namespace

void CurrencyObjectController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("currencyObjectCanvas", currencyObjectCanvas);
    fields.Required("currencyObjectsTemplates", currencyObjectsTemplates);
}

Ref<CurrencyObject> CurrencyObjectController::GetCurrencyObject(int templateIndex, std::shared_ptr<IGameItem> item,
                                                                const CurrencyObjectSetup& setup) {
    // A bad index throws here, before an object has been taken from the pool.
    const auto layout = currencyObjectsTemplates.at(templateIndex).Template<CurrencyObjectTemplate>();
    const auto object = ObjectPoolController::Instance()->GetObject<CurrencyObject>(ObjectType::CurrencyObject);
    // It may still be set to disable itself, which a hidden parent would make it do.
    object->autoDisable = false;
    object->node->SetParent(setup.parent ? setup.parent : AnyNode(currencyObjectCanvas), false);
    object->Initialize(layout, templateIndex, std::move(item), setup.autoDisable, setup.rectSize,
                       setup.playShineEffect);
    // Position and scale are relative to the parent, so they are set after it.
    object->node->SetLocalPosition(setup.localPosition);
    object->node->SetLocalScale(setup.localScale);

    // A reused object may still be listed from its earlier use. Removing it first keeps it from
    // being listed twice, or from flying with a batch it was not meant for.
    RemoveFromCurrencyObjectsLists(object);
    if (setup.isCollected) {
        collectedCurrencyObjects.push_back(object);
    }
    return object;
}

// An object that is already listed moves to the end instead of appearing twice.
void CurrencyObjectController::AddCollectedCurrencyObject(const Ref<CurrencyObject>& currencyObject) {
    RemoveFromCurrencyObjectsLists(currencyObject);
    collectedCurrencyObjects.push_back(currencyObject);
}

void CurrencyObjectController::RemoveFromCurrencyObjectsLists(const Ref<CurrencyObject>& currencyObject) {
    // References that have become empty are dropped along the way.
    std::erase_if(collectedCurrencyObjects, [&](const auto& listed) { return !listed || listed == currencyObject; });
}

// Only forgets the objects; they stay on screen as they are.
void CurrencyObjectController::ClearCurrencyObjectsLists() {
    collectedCurrencyObjects.clear();
}

void CurrencyObjectController::MoveOnCurrencyObjectCanvas() {
    // Walks a copy, so that a change to the list during reparenting cannot invalidate the loop.
    for (const auto& object : std::vector(collectedCurrencyObjects)) {
        MoveOnCurrencyObjectCanvas(object);
    }
}

void CurrencyObjectController::MoveOnCurrencyObjectCanvas(const Ref<CurrencyObject>& currencyObject) {
    if (currencyObject && currencyObject->node->Parent() != currencyObjectCanvas->node) {
        currencyObject->node->SetParent(currencyObjectCanvas);
    }
}

Task CurrencyObjectController::MoveCurrencyObjectsToTargets(CurrencyChangeSource source, CurrencyFlight flight) {
    MoveOnCurrencyObjectCanvas();
    // The batch grants all items itself and runs the callback once at the end, so the single
    // flights must do neither. The caller's own delay and autoDisable are not passed on.
    const CurrencyFlight eachFlight{.duration = flight.duration,
                                    .collectItem = false,
                                    .muteIndicator = flight.muteIndicator,
                                    .delayMilliseconds = BATCH_DELAY_MILLISECONDS};
    std::vector<Task> flights;
    GiftItems items;
    // The list is emptied now, so that no later batch can grant these again.
    for (const auto& object : std::exchange(collectedCurrencyObjects, {})) {
        if (object) {
            // The cast gives null for an item that cannot be granted; GameEconomy skips such
            // entries.
            items.push_back(std::dynamic_pointer_cast<IGiftItem>(object->Item()));
            flights.push_back(MoveCurrencyObjectToTarget(source, object, eachFlight));
        }
    }
    // Granted before the wait below, so the reward does not depend on the flights finishing. An
    // empty list is held back because CollectItems would still ask for a flush and log.
    if (flight.collectItem && !items.empty()) {
        GameEconomy::Instance()->CollectItems(items, source, true, flight.forceIncreaseInventory);
    }
    co_await WhenAll(flights);
    if (flight.callBack) {
        flight.callBack();
    }
}

// Needs a live object, since its item is read at once. The order is mute, delay, grant, fly,
// unmute; muting must come before the grant, or a counter could show the new balance early.
Task CurrencyObjectController::MoveCurrencyObjectToTarget(CurrencyChangeSource source,
                                                          Ref<CurrencyObject> currencyObject, CurrencyFlight flight) {
    // Kept apart from the picture, which the pool may hand out again with another item before this
    // flight ends.
    const std::shared_ptr<IGameItem> item = currencyObject->Item();
    RemoveFromCurrencyObjectsLists(currencyObject);
    if (flight.muteIndicator) {
        MuteConsumableItemType(item);
    }
    // With a delay of 0 nothing is awaited here and the grant follows directly.
    if (flight.delayMilliseconds >= 1) {
        co_await Delay(flight.delayMilliseconds, Lifetime());
    }
    // Comes before the check of the picture, so the item is granted even if there is nothing left
    // to fly.
    if (const auto giftItem = std::dynamic_pointer_cast<IGiftItem>(item); giftItem && flight.collectItem) {
        GameEconomy::Instance()->CollectItem(giftItem, source, true, flight.forceIncreaseInventory);
    }

    // A change of scene during the delay takes the picture away.
    if (currencyObject && currencyObject->Item() == item && currencyObject->node->IsActiveSelf()) {
        currencyObject->autoDisable = flight.autoDisable;
        MoveOnCurrencyObjectCanvas(currencyObject);
        if (const Ref<Node> target = GetTarget(item)) {
            co_await currencyObject->MoveToTarget(target, flight.duration, Ease::InCirc, flight.callBack);
        } else {
            co_await MoveUpCurrencyObjectAndFadeOut(currencyObject, RewardMotion::VANISH_RISE,
                                                    RewardMotion::VANISH_SECONDS, flight.callBack);
        }
    } else if (flight.callBack) {
        // The picture is gone, inactive or already shows another item. The callback still runs, so
        // that a caller relying on it can go on.
        flight.callBack();
    }
    // The controller may have been destroyed during the awaits, and its record must not be touched
    // then.
    if (IsAlive()) {
        UnMuteGiftItemType(item);
    }
}

Task CurrencyObjectController::MoveUpCurrencyObjectAndFadeOut(Ref<CurrencyObject> currencyObject, float upValue,
                                                              float duration, Action callBack) {
    // Tweens still running on the node would compete with the rise and the shrinking.
    Tween::KillTarget(currencyObject->node);
    co_await RewardMotion::RiseAndShrink(currencyObject, upValue, duration);
    // The object may have been destroyed while the tween was awaited; the callback runs either
    // way.
    if (currencyObject) {
        currencyObject->node->SetActive(false);
    }
    if (callBack) {
        callBack();
    }
}

Task CurrencyObjectController::VibrateCoinBar(int virtualCount, float moveDurationForPerCoin,
                                              float delayBetweenEachCoinInMenu) {
    // A single made-up gold item serves only to look up the gold counter.
    const Ref<Node> target = GetTarget(ConsumableItem::Counted(ConsumableItemType::Gold, 1));
    // Ten coins give (10 - 1) / 2 = 4 pulses, hence 8 loops; at 0.1 seconds between coins they
    // last 0.8 seconds. One or two coins give none.
    const int pulses = target && delayBetweenEachCoinInMenu > 0 ? (virtualCount - 1) / 2 : 0;
    if (pulses > 0) {
        // The first pulse waits for the first coin's flight. The number of loops is even, so that
        // the yoyo ends at the scale it started from.
        co_await Tween::Scale(target->Parent(), COIN_BAR_PULSE, delayBetweenEachCoinInMenu)
            .SetDelay(moveDurationForPerCoin)
            .SetLoops(2 * pulses, LoopType::Yoyo);
    }
}

Ref<Node> CurrencyObjectController::GetTarget(const std::shared_ptr<IGameItem>& item) const {
    return targetPositionMapper ? targetPositionMapper->GetTarget(item) : nullptr;
}

void CurrencyObjectController::MuteConsumableItemType(const std::shared_ptr<IGameItem>& item) {
    Gift& waiting = waitingGiftToBeAnimated;
    if (const auto consumable = std::dynamic_pointer_cast<ConsumableItem>(item)) {
        // The copy has no multiplier, so that the raw amount is added.
        waiting.AddGiftItems(
            {std::make_shared<ConsumableItem>(consumable->giftType, consumable->amountType, consumable->amount)});
    }
    HoldOnce(waiting.inGameEventTokens, item);
    HoldOnce(waiting.inGameEventTokenMultipliers, item);
}

// Tokens leave by identity, consumables by amount. If 8 are muted for two flights of 5 and 3, the
// first landing leaves 3 and the type stays muted until the second.
void CurrencyObjectController::UnMuteGiftItemType(const std::shared_ptr<IGameItem>& item) {
    Gift& waiting = waitingGiftToBeAnimated;
    std::erase(waiting.inGameEventTokens, item);
    std::erase(waiting.inGameEventTokenMultipliers, item);

    const auto consumable = std::dynamic_pointer_cast<ConsumableItem>(item);
    if (!consumable) {
        return;
    }
    ConsumableItem* entry = FindEntry(waiting, consumable->giftType, consumable->amountType);
    if (entry) {
        // The entry stays in the record at zero, which reads as not muted; the clamp keeps a
        // surplus unmute from making it negative.
        entry->amount = std::max(0, entry->amount - consumable->amount);
    }
    if (Extensions::IsInventoryItem(consumable->giftType)) {
        // Without an entry the item is treated as counted.
        RevealInInventory(consumable->giftType, entry && entry->IsTimeBased());
    }
}

bool CurrencyObjectController::CheckGiftItemIsMuted(const IGameItem& item) const {
    if (const auto* consumable = item.As<ConsumableItem>()) {
        return CheckGiftItemIsMuted(consumable->giftType, consumable->amountType);
    }
    return HoldsLike(waitingGiftToBeAnimated.inGameEventTokens, item) ||
           HoldsLike(waitingGiftToBeAnimated.inGameEventTokenMultipliers, item);
}

// Zero stands both for a kind that was never muted and for one that has landed completely.
int CurrencyObjectController::GetMutedGiftItemAmount(ConsumableItemType itemType,
                                                     ConsumableItemAmountType amountType) const {
    const ConsumableItem* entry = FindEntry(waitingGiftToBeAnimated, itemType, amountType);
    return entry ? entry->amount : 0;
}

Task CurrencyObjectController::WaitUntilLanded(ConsumableItemType itemType, ConsumableItemAmountType amountType) {
    // The condition is read anew at each check, so muting more of the same kind meanwhile prolongs
    // the wait. Counted and timed amounts are waited for separately.
    co_await WaitWhile([=, this] { return CheckGiftItemIsMuted(itemType, amountType); }, Lifetime());
}

void CurrencyObjectController::SetCurrentCamera(Ref<Camera> camera) {
    currencyObjectCanvas->SetCamera(std::move(camera));
}
