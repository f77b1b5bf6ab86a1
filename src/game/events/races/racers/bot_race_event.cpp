/*
 * Ties a bot race's two subscriptions to its enabled state: OnEnable makes them and OnDisable
 * takes them back, while the handlers themselves are left to the concrete race.
 */
#include "game/events/races/racers/bot_race_event.h"

#include "game/foundation/signals.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"

namespace InGameEvents {

BotRaceEvent::BotRaceEvent(RacerSystem::BotRules rules) : BotRace(std::move(rules)) {}

void BotRaceEvent::OnEnable() {
    Signals::ZubZorph::Signal::OnLevelStarted.Subscribe(this, &BotRaceEvent::CacheEventScore);
    syncModeSubscription =
        ZubZorphServices::TimeService().OnSyncModeChanged.Subscribe(this, &BotRaceEvent::OnTimeServiceSyncModeChanged);
}

void BotRaceEvent::OnDisable() {
    // The level signal is left by subscriber, the time service by the subscription kept in
    // OnEnable.
    Signals::ZubZorph::Signal::OnLevelStarted.Unsubscribe(this);
    ZubZorphServices::TimeService().OnSyncModeChanged.Unsubscribe(syncModeSubscription);
}

} // namespace InGameEvents
