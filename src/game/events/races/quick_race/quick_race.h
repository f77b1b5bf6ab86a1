#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

enum class QuickRaceState { Passive, ReadyToStart, Active, Finished };

// NOT BUILT YET
/// A short race against other players.
class QuickRace : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    QuickRaceState RaceState() { return {}; }
    Ref<Panel> QuickRacePanel() { return nullptr; }
    Ref<Panel> QuickRaceFullScreenPanel() { return nullptr; }
    void ShowBar(const AnyNode& parent) {}
    void SetBarState(bool isActive) {}
    bool IsReadyToClaimRaceRewards() { return false; }
};

} // namespace InGameEvents
