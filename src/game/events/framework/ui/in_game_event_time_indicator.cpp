/*
 * Keeps a label in step with a countdown by listening to the event's timer. Enabling looks up the
 * event and subscribes; disabling unsubscribes. The multiplier version swaps only the source, by
 * overriding how the listener is added and removed, and shares the rest.
 */
#include "game/events/framework/ui/in_game_event_time_indicator.h"

#include "engine/text/text.h"
#include "game/events/framework/in_game_event_system.h"

REGISTER_TYPE(InGameEvents::InGameEventTimeIndicator);
REGISTER_TYPE(InGameEvents::InGameEventMultiplierTimeIndicator);

namespace InGameEvents {

void InGameEventTimeIndicator::Describe(Fields& fields) {
    TimeIndicator::Describe(fields);
    fields.Required("inGameEventType", inGameEventType);
}

void InGameEventTimeIndicator::OnEnable() {
    inGameEvent = InGameEventSystem::Instance()->GetInGameEvent(inGameEventType);
    RegisterListener();
}

void InGameEventTimeIndicator::RegisterListener() {
    inGameEvent->OnTimerSecondsChanged.Subscribe(this, &InGameEventTimeIndicator::SetTimer);
    // Fills the label at once instead of at the next tick. It has to follow the subscription,
    // because SetTimer may remove the listener when the time is already up.
    SetTimer(inGameEvent->TimerSeconds());
}

void InGameEventTimeIndicator::RemoveListener() {
    if (inGameEvent) {
        inGameEvent->OnTimerSecondsChanged.Unsubscribe(this);
    }
}

void InGameEventTimeIndicator::SetTimer(int seconds) {
    timerText->SetText(GetTimerText(seconds));
    // The text is set first, so the label keeps its last value after the listener goes. At 0
    // seconds an active event stays subscribed; one that is neither active nor ready to introduce
    // is dropped.
    if (seconds <= 0 && inGameEvent->eventState != InGameEventState::Active && !inGameEvent->IsReadyToIntroduce()) {
        RemoveListener();
    }
}

std::string InGameEventTimeIndicator::GetTimerText(int seconds) {
    return inGameEvent->GetTimerText(seconds, shortenText);
}

void InGameEventMultiplierTimeIndicator::RegisterListener() {
    const auto multiplier = TimeBasedMultipliedEvent();
    multiplier->OnMultiplierTimerSecondsChanged.Subscribe(this, &InGameEventTimeIndicator::SetTimer);
    SetTimer(multiplier->MultiplierRemainingSeconds());
}

void InGameEventMultiplierTimeIndicator::RemoveListener() {
    // The cast yields null when no event was found or when it has no timed multiplier; then there
    // is nothing to unsubscribe from.
    if (const auto multiplier = TimeBasedMultipliedEvent()) {
        multiplier->OnMultiplierTimerSecondsChanged.Unsubscribe(this);
    }
}

Ref<Interfaces::IEventScoreTimeBasedMultiplier> InGameEventMultiplierTimeIndicator::TimeBasedMultipliedEvent() const {
    return inGameEvent.As<Interfaces::IEventScoreTimeBasedMultiplier>();
}

} // namespace InGameEvents
