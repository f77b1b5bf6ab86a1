#pragma once

#include "game/events/framework/in_game_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// A duel with one other player.
class ZorphDuel : public InGameEvent {
public:
    Ref<Panel> ZorphDuelPanel() { return nullptr; }
    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json) {}
};

} // namespace InGameEvents
