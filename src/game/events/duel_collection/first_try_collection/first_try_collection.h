#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// Rewards levels that are won at the first try.
class FirstTryCollection : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    Ref<Panel> FullScreenPanel() { return nullptr; }
};

} // namespace InGameEvents
