#pragma once

#include "game/events/framework/in_game_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// The contest of the week, on the Leaderboard tab.
class WeeklyContest : public InGameEvent {
public:
    bool IsReadyToClaimRaceRewards() { return false; }
    bool ReadyToNotifyUser() { return false; }
    bool IsPanelVisible() { return false; }
    bool PanelAlreadyCreated() { return false; }
    Task CollectGifts() { return {}; }
    void ShowBar(const AnyNode& parent) {}
    void SetBarState(bool isActive) {}
};

} // namespace InGameEvents
