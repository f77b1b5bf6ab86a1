#include "game/server/transport/data_controller.h"

namespace ZubZorphAPI {

void DataController::ChangeSyncMode(SyncMode mode) {
    if (std::exchange(syncMode, mode) != mode) {
        OnSyncModeChanged(mode);
    }
}

void DataController::TryToSyncData(int weight) {
    // Only reaching the limit matters, so that months without a server cannot overflow the score.
    updateScore = std::min(updateScore, UPDATE_SCORE_LIMIT) + std::min(weight, UPDATE_SCORE_LIMIT);
    if (SyncRequired() && !IsWaiting()) {
        SyncData();
    }
}

} // namespace ZubZorphAPI
