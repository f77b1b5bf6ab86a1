#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// An offer that won levels improve.
class OfferHunt : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    Ref<Panel> OfferHuntPanel() { return nullptr; }
};

} // namespace InGameEvents
