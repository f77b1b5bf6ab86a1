/*
 * Carries the tokens won for events to their scores. Items wait in cachedItems until
 * CollectCachedInGameEventItems credits them and saves, while a gift's tokens are credited at once
 * and also noted in that cache. Events that can no longer gain score are dropped from the cache
 * just before crediting. The remaining methods gather what the events add to play and to the menu:
 * units to spawn, animations, button messages and pins.
 */
#include "game/economy/flight/currency_object_controller.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/foundation/signals.h"

namespace InGameEvents {

namespace {

// The signal goes out whether or not the event took the amount, so both callers first leave out
// events whose CanScoreBeIncreased is false.
void Credit(InGameEvent& event, int amount) {
    event.IncreaseEventScore(amount);
    CommonSignals::OnInGameEventScoreIncreased(event.EventType(), amount);
}

bool PinsLast(const Ref<InGameEvent>& event) {
    return event->PinsLast();
}

} // namespace

void InGameEventSystem::CacheInGameEventItem(const Ref<InGameEvent>& event, int amount, bool increaseItemCount,
                                             int multiplier) {
    if (event->eventState == InGameEventState::Active) {
        CachedItem& item = cachedItems[event];
        // With 2 items cached, an amount of 3 gives 5 when increasing and 3 otherwise. The
        // multiplier is replaced in both cases.
        item = {increaseItemCount ? item.amount + amount : amount, multiplier};
    }
}

InGameEventSystem::CachedItems InGameEventSystem::GetCachedInGameEventItems(bool checkInvalidScores) {
    if (checkInvalidScores) {
        for (const Ref<InGameEvent>& event : GetInGameEventsWithInvalidCachedScore()) {
            cachedItems.erase(event);
        }
    }
    return cachedItems;
}

std::vector<Ref<InGameEvent>> InGameEventSystem::GetInGameEventsWithInvalidCachedScore() const {
    std::vector<Ref<InGameEvent>> events = cachedItems.Keys();
    // An event may have been active when its item was cached and have stopped taking score since.
    std::erase_if(events, [](const Ref<InGameEvent>& event) { return event->CanScoreBeIncreased(); });
    return events;
}

int InGameEventSystem::GetCachedInGameEventItemCount(const Ref<InGameEvent>& event) const {
    const CachedItem* item = cachedItems.TryGet(event);
    return item ? item->amount : 0;
}

int InGameEventSystem::GetLastCollectedItemCount(InGameEventType type) const {
    return GetCachedInGameEventItemCount(GetInGameEvent(type));
}

int InGameEventSystem::GetCachedInGameEventCountForAnimation() const {
    // Counts events, not items: one event with 5 cached items adds 1.
    return static_cast<int>(std::ranges::count_if(cachedItems.Keys(), &InGameEvent::CountsInWinAnimation));
}

void InGameEventSystem::CollectCachedInGameEventItems() {
    // The loop runs over a copy, so OnCachedScoreCollected may change cachedItems without
    // disturbing it.
    for (const auto& [event, item] : GetCachedInGameEventItems(true)) {
        Credit(*event, item.amount);
        event->OnCachedScoreCollected();
    }
    SaveEventDatasToCloud();
}

Task InGameEventSystem::CollectInGameEventItemFromGift(std::shared_ptr<Gifts::InGameEventToken> token) {
    const Ref<InGameEvent> event = GetInGameEvent(token->eventType);
    // Tokens for an event that cannot take them are dropped here without being cached or credited.
    if (!event.Is<Interfaces::ICollectable>() || !event->CanScoreBeIncreased()) {
        co_return;
    }
    CacheInGameEventItem(event, token->amount, false);
    Credit(*event, token->amount);
    // Stored with the gift that brought them, so that a killed game keeps the gift's tokens with the rest of it.
    SaveEventDatas();
    if (const Ref<InGameEventUIController> controller = event->GetUIController()) {
        // The lambda holds the token by value, which keeps it alive for the whole wait. The score
        // is already credited and stored by now; only the button's progress waits for the tokens
        // to arrive.
        const auto isOnItsWay = [token] { return CurrencyObjectController::Instance()->CheckGiftItemIsMuted(*token); };
        co_await WaitWhile(isOnItsWay, controller->Lifetime());
        controller->SetEventButtonProgression(true);
    }
}

std::vector<std::shared_ptr<GameUnit>> InGameEventSystem::GetGameUnits() {
    std::vector<std::shared_ptr<GameUnit>> units;
    if (!IsSwitchedOn()) {
        return units;
    }
    for (const Ref<InGameEvent>& event : inGameEvents) {
        const auto spawner = event.As<Interfaces::ISpawner>();
        if (spawner && event->eventState == InGameEventState::Active && spawner->ReadyToSpawnObject()) {
            units.push_back(spawner->RelatedGameUnit());
        }
    }
    return units;
}

void InGameEventSystem::ResetInGameEventsSpawnConditions() {
    for (const Ref<InGameEvent>& event : inGameEvents) {
        if (const auto spawner = event.As<Interfaces::ISpawner>()) {
            spawner->ResetSpawnConditions();
        }
    }
}

Task InGameEventSystem::AnimateSelfAnimations() {
    for (const Ref<InGameEvent>& event : AllEvents()) {
        // Each animation is awaited before the next one starts, so they never overlap.
        co_await event->AnimateWithoutLevel();
    }
}

void InGameEventSystem::DisplayButtonMessages() {
    for (const Ref<InGameEvent>& event : inGameEvents) {
        // At most one message appears per call: an event whose controller declines passes the turn
        // to the next.
        if (const auto controller = event->GetUIController(); controller && controller->TryToDisplayButtonMessage()) {
            return;
        }
    }
}

std::vector<Ref<InGameEvent>> InGameEventSystem::TryToGetDisplayingEventsPins() const {
    std::vector<Ref<InGameEvent>> events = inGameEvents;
    std::erase_if(events, [](const Ref<InGameEvent>& event) { return event->eventState == InGameEventState::Passive; });
    // Both groups keep their order: of A, B and C, where only B pins last, the result is A, C, B.
    // The list is a copy, so inGameEvents stays as it was.
    std::ranges::stable_partition(events, std::not_fn(PinsLast));
    return events;
}

} // namespace InGameEvents
