#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// A path of rewards for a win streak.
class StreakPath : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    Ref<Panel> StreakPathFullScreenPanel() { return nullptr; }
};

} // namespace InGameEvents
