#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

enum class StrikeCupState { Passive, ReadyToStart, Active, Finished };

// NOT BUILT YET
/// A cup against other players.
class StrikeCup : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    StrikeCupState RaceState() { return {}; }
    Task CollectLifeGift() { return {}; }
    Ref<Panel> StrikeCupFullScreenPanel() { return nullptr; }
};

} // namespace InGameEvents
