#pragma once

#include "game/event_face/in_game_event.h"
#include "game/events/races/racers/bot_race.h"
#include "game/server/transport/sync_mode.h"

namespace InGameEvents {

/// An event whose race is run against a field of bots. It reports its own start, and while enabled caches the points
/// of every level that starts and follows the server time's sync, on which its bots run.
class BotRaceEvent : public InGameEvent, public RacerSystem::BotRace {
public:
    explicit BotRaceEvent(RacerSystem::BotRules rules);

    bool ReportsItsOwnStart() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// A level has started: its points are cached for the win, while the race can score.
    virtual void CacheEventScore() = 0;
    /// The server time has been synchronised, or has failed to be.
    virtual void OnTimeServiceSyncModeChanged(SyncMode mode) = 0;

private:
    Subscription syncModeSubscription;
};

} // namespace InGameEvents
