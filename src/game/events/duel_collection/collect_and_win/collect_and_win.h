#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// Rewards collecting one kind of piece.
class CollectAndWin : public UnbuiltEvent {
public:
    void LogCollectedEventScore() {}
};

} // namespace InGameEvents
