#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// A short run of levels under water.
class WateryLevels : public UnbuiltEvent {
public:
    int GetEventIndex() const { return 0; }
    int levelIndex = 0;
    int GetLevelIndexForTargetScene() { return 1; }
    Ref<Panel> WateryLevelsPanel() { return nullptr; }
};

} // namespace InGameEvents
