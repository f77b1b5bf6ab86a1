#pragma once

#include "game/events/framework/in_game_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// A short run of levels under water.
class WateryLevels : public InGameEvent {
public:
    int GetEventIndex() const { return 0; }
    void IncreaseEventScore(int score) {}
    int levelIndex = 0;
    int GetLevelIndexForTargetScene() { return 1; }
    Ref<Panel> WateryLevelsPanel() { return nullptr; }
};

} // namespace InGameEvents
