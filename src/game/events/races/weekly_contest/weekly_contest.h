#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// The contest of the week, on the Leaderboard tab.
class WeeklyContest : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    bool IsReadyToClaimRaceRewards() { return false; }
    bool ReadyToNotifyUser() { return false; }
    bool IsPanelVisible() { return false; }
    bool PanelAlreadyCreated() { return false; }
    Task CollectGifts() { return {}; }
};

} // namespace InGameEvents
