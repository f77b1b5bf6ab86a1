#pragma once

#include "game/ui/panels/panel.h"

namespace MiniGames {

// NOT BUILT YET
/// Offers a mini-game every few levels.
class MiniGameSystem {
public:
    static MiniGameSystem* Instance() {
        static MiniGameSystem instance;
        return &instance;
    }

    bool IsReadyToShowPanel() { return false; }
    Ref<Panel> MiniGamePanel() { return nullptr; }
    /// Sends every pooled object of the mini-games back to its pool.
    void ResetAllActiveObjects() {}

    std::string GetSerializedData() { return ""; }
    void Initialize() {}
    void Reset() {}
};

} // namespace MiniGames
