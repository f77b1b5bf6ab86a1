#pragma once

#include "engine/text/text.h"

// NOT BUILT YET
/// The one-time offer to new players.
class StarterPackController {
public:
    static StarterPackController* Instance() {
        static StarterPackController instance;
        return &instance;
    }

    bool ReadyToStart() { return false; }
    bool ReadyToShow() { return false; }
    bool IsStarterPackActive() { return false; }
    bool IsStarterPackAlreadyActivated() { return false; }
    bool CanBeStarted() { return false; }
    bool IsStarterPackPurchasable() { return false; }
    bool HasStarterPackShownToday() { return false; }
    void ActivateStarterPack() {}
    void AddUpdatingTimerTextToList(Ref<Text> text) {}
};
