#pragma once

#include "game/events/framework/unbuilt_event.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

class PiggyBankGameplayAnimationBar : public Panel {
public:
    void SetCancellationToken(CancellationToken cancellation) {}
};

// NOT BUILT YET
/// Saves up gold that can be bought.
class PiggyBank : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    Ref<Panel> PiggyBankPanel() { return nullptr; }
    void TryToSetLastSeenTime(DateTime time) {}
    bool IsReadyToIncreaseScore() { return false; }
    Ref<PiggyBankGameplayAnimationBar> GameplayAnimationBar() { return nullptr; }

    bool isActivatedFromRemoteData = true;
    int coinMultiplier = 3;
};

} // namespace InGameEvents
