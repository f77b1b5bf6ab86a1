#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// Rewards collecting one kind of piece.
class CollectAndWin : public UnbuiltEvent {
public:
    bool CountsInWinAnimation() const override { return false; }
    void OnCachedScoreCollected() override;
    bool PinsLast() const override { return true; }
    void LogCollectedEventScore() {}
};

} // namespace InGameEvents
