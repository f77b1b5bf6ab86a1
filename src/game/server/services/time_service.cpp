#include "game/server/services/time_service.h"

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/zub_zorph_api.h"
#include "game/startup/time_controller.h"

namespace ZubZorphAPI {

namespace {

constexpr double SLOWEST_ROUND_TRIP_SECONDS = 3;
constexpr double VERIFY_AFTER_SECONDS = 10;
/// After every other pause action, which may still need the time.
constexpr int PAUSE_PRIORITY = -2;

} // namespace

DateTime TimeService::SystemTime() const {
    // Counted either way: a device clock set back further than the time since the answer still moves the game on,
    // until the next answer is taken.
    const auto elapsed = static_cast<float>((Clock::UtcNow() - systemTimeSetDate).TotalSeconds());
    return lastReceivedSystemTime.AddSeconds(std::abs(elapsed));
}

TaskOf<GetSystemTimeResult> TimeService::GetSystemTime() {
    ChangeSyncMode(SyncMode::Waiting);
    const GetSystemTimeResult result = co_await ZubZorphAPI::GetSystemTime();
    result.Success() ? SetSystemTime(result.systemTime, result.requestDate) : ChangeSyncMode(SyncMode::Fail);
    co_return result;
}

void TimeService::SetSystemTime(DateTime serverTime, DateTime requestDate) {
    if (serverTime == DateTime()) {
        // An answer that names no time must not send the game to the year 1.
        ChangeSyncMode(SyncMode::Fail);
        return;
    }
    if (std::abs((Clock::Now() - requestDate).TotalSeconds()) >= SLOWEST_ROUND_TRIP_SECONDS) {
        GetSystemTime();
        return;
    }
    if (!isSynced && serverTime == lastReceivedSystemTime) {
        QZDebugger::LogStyled({QZDebugger::YELLOW}, ">>> Ignore system time!");
    } else if (!isSynced) {
        lastReceivedSystemTime = serverTime;
        systemTimeSetDate = Clock::UtcNow();
        QZDebugger::LogStyled({QZDebugger::YELLOW}, ">>> Server:", serverTime, "SystemTime", SystemTime(), " --- ",
                              "Client:", Clock::Now());
        TimeController::Instance()->TryToVerifyClientTime();
    }
    verifyTime = Time::Elapsed();
    isSynced = true;
    if (!std::exchange(initialized, true)) {
        RegisterHooks();
    }
    ChangeSyncMode(SyncMode::Success);
}

void TimeService::VerifyServerTime() {
    if (isSynced && Time::Elapsed() - verifyTime > VERIFY_AFTER_SECONDS) {
        GetSystemTime();
    }
}

void TimeService::RegisterHooks() {
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &TimeService::OnApplicationPauseAction,
                                                                 PAUSE_PRIORITY);
    // A restart replaces the clock and empties the hubs, but keeps this service.
    CommonSignals::OnRestart.Subscribe(this, &TimeService::RegisterHooks);
}

void TimeService::OnApplicationPauseAction(bool pause) {
    if (pause) {
        isSynced = false;
    } else if (QZPlayerPrefs::GetBool(PlayerprefKeys::zubZorphAPILogin)) {
        GetSystemTime();
    }
}

} // namespace ZubZorphAPI
