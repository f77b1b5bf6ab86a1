#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/game_data_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// The server's clock on the device: the last accepted server time plus what the device's clock has run since.
class TimeService : public DataController {
public:
    /// Before any answer, it is the device's time in coarse steps.
    DateTime SystemTime() const;
    /// From an accepted answer until the game pauses.
    bool IsSynced() const { return isSynced; }
    void SetSynced(bool synced) { isSynced = synced; }

    TaskOf<Models::GetSystemTimeResult> GetSystemTime();
    /// Accepts the time of an answer that came back quickly, and otherwise asks again. The clock is set only while it
    /// is not synchronised, so that it never jumps in play.
    void SetSystemTime(DateTime serverTime, DateTime requestDate);
    /// Asks again when the last accepted answer is old.
    void VerifyServerTime();

private:
    void RegisterHooks();
    void OnApplicationPauseAction(bool pause);

    DateTime lastReceivedSystemTime;
    /// The device's UTC time when that was stored.
    DateTime systemTimeSetDate;
    double verifyTime = 0;
    bool isSynced = false;
    bool initialized = false;
};

} // namespace ZubZorphAPI
