#pragma once

#include "game/events/framework/in_game_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// Saves up gold that can be bought.
class PiggyBank : public InGameEvent {
public:
    Ref<Panel> PiggyBankPanel() { return nullptr; }
    void TryToSetLastSeenTime(DateTime time) {}

    bool isActivatedFromRemoteData = true;
    int coinMultiplier = 3;
};

} // namespace InGameEvents
