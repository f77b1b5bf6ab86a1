#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// A race to a number of won levels.
class SpeedRace : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    Ref<Panel> SpeedRacePanel() { return nullptr; }
    Ref<Panel> SpeedRaceFullScreenPanel() { return nullptr; }
    bool IsReadyToClaimRaceReward() { return false; }

    bool fullScreenForceOpen = false;
};

} // namespace InGameEvents
