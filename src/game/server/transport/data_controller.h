#pragma once

#include "engine/core/per_run.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/server/transport/sync_mode.h"

namespace ZubZorphAPI {

/// The base of every game-server service: how its last exchange went, and when its local changes are worth an upload.
class DataController : public Object {
public:
    SyncMode GetSyncMode() const { return syncMode; }
    bool IsWaiting() const { return syncMode == SyncMode::Waiting; }
    void ChangeSyncMode(SyncMode mode);

    /// Adds the weight of a local change, and uploads when enough has gathered and no upload is under way.
    void TryToSyncData(int weight);
    virtual void SyncData() {}
    bool SyncRequired() const { return updateScore >= UPDATE_SCORE_LIMIT; }
    int UpdateScore() const { return updateScore; }
    void ResetUpdateScore() { updateScore = 0; }

    Signal<SyncMode> OnSyncModeChanged;

protected:
    void Settle(bool succeeded) { ChangeSyncMode(succeeded ? SyncMode::Success : SyncMode::Fail); }

    /// `Waiting` while the call runs, then `Success` or `Fail` by its result. A success is applied before that.
    template <class Result>
    TaskOf<Result> Exchange(TaskOf<Result> call, std::type_identity_t<std::function<void(const Result&)>> apply = {}) {
        ChangeSyncMode(SyncMode::Waiting);
        Result result = co_await call;
        if (apply && result.Success()) {
            apply(result);
        }
        Settle(result.Success());
        co_return result;
    }

private:
    static constexpr int UPDATE_SCORE_LIMIT = 100;

    int updateScore = 0;
    SyncMode syncMode = SyncMode::None;
};

} // namespace ZubZorphAPI
