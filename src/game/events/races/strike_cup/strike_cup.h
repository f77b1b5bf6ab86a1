#pragma once

#include "engine/scene/component.h"
#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

enum class StrikeCupState { Passive, ReadyToStart, Active, Finished };

class StrikeCupPin : public Component {
public:
    void Initialize() {}
};

// NOT BUILT YET
/// A cup against other players.
class StrikeCup : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    StrikeCupState RaceState() { return {}; }
    Task CollectLifeGift() { return {}; }
    Ref<Panel> StrikeCupFullScreenPanel() { return nullptr; }
    Ref<StrikeCupPin> Pin() { return nullptr; }
};

} // namespace InGameEvents
