#pragma once

#include "game/events/framework/unbuilt_event.h"
#include "game/level_ui/styles/stylized_component.h"

namespace InGameEvents {

// NOT BUILT YET
/// A chain of free and paid rewards.
class PayAndProceed : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    Ref<Panel> PayAndProceedFullScreenPanel() { return nullptr; }
    const StylizedAsset* GetAsset(const StylizedComponent& component) { return nullptr; }
};

} // namespace InGameEvents
