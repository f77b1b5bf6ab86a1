#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// Rewards a number of won levels with gold.
class GoldRush : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    Ref<Panel> GoldRushFullScreenPanel() { return nullptr; }
    bool CanEndGamePanelBeShown() { return false; }
    void SetEndGamePanelState(bool isActive) {}
    Ref<Node> EndGamePanel() { return nullptr; }
};

} // namespace InGameEvents
