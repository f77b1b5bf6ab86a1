#include "game/startup/time_controller.h"

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"

REGISTER_TYPE(TimeController);

namespace {

/// Of the stored clock values.
constexpr int VERSION = 0;
constexpr int TIME_BUFFER_IN_SECONDS = 60;
constexpr int TICK_MS = 1000;
constexpr TimeSpan LONGEST_ABSENCE(365 * TimeSpan::TICKS_PER_DAY);

bool IsSynced() {
    return ZubZorphServices::TimeService().IsSynced();
}

std::optional<DateTime> LastSessionStartDate() {
    const auto date = QZPlayerPrefs::GetDateTime(PlayerprefKeys::lastSessionStartDate);
    const auto underOldName = QZPlayerPrefs::GetDateTime(PlayerprefKeys::inGameEventSystemDate);
    if (date || !underOldName) {
        return date;
    }
    QZPlayerPrefs::SetDateTime(PlayerprefKeys::lastSessionStartDate, *underOldName);
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::inGameEventSystemDate);
    return underOldName;
}

} // namespace

void TimeController::Awake() {
    Singleton::Awake();
    if (IsInstance()) {
        CheckVersion();
        CheckElapsedTimeSinceLastSession();
        Tick();
        clientTimerLocal = QZPlayerPrefs::GetFloat(PlayerprefKeys::clientTimer);
    }
}

void TimeController::OnDisable() {
    if (IsInstance()) {
        ArrangeLastServerTimeAndClientTime();
    }
}

void TimeController::CheckVersion() {
    if (QZPlayerPrefs::GetInt(PlayerprefKeys::timeControllerVersion) != VERSION) {
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::clientTimer);
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::lastSyncedServerTime);
        QZPlayerPrefs::SetInt(PlayerprefKeys::timeControllerVersion, VERSION);
    }
}

Task TimeController::Tick() {
    while (true) {
        co_await UnscaledDelay(TICK_MS, Lifetime());
        SyncTimer(1);
    }
}

DateTime TimeController::CurrentTime() const {
    return *useServerTime ? ZubZorphServices::TimeService().SystemTime() : Clock::UtcNow();
}

DateTime TimeController::LocalDateTimeNow() const {
    return Clock::Now();
}

DateTime TimeController::GetLocalTimeFromUtcWithTimeZone() const {
    return IsSynced() ? CurrentTime().ToLocalTime() : Clock::Now();
}

Subscription TimeController::RegisterListener(Object* owner, TickAction action, bool checkElapsedTime) {
    const Subscription subscription = SyncTimer.Subscribe(owner, action);
    if (checkElapsedTime && elapsedTimeSinceLastSession > 0) {
        action(elapsedTimeSinceLastSession);
    }
    return subscription;
}

Subscription TimeController::RegisterOnApplicationPauseAction(PauseAction action, int priority) {
    return pauseActions[priority].Subscribe(std::move(action));
}

void TimeController::CheckElapsedTimeSinceLastSession() {
    const std::optional<DateTime> lastSession = LastSessionStartDate();
    if (lastSession) {
        const TimeSpan elapsed = std::min(Clock::Now() - *lastSession, LONGEST_ABSENCE);
        elapsedTimeSinceLastSession = static_cast<float>(elapsed.TotalSeconds());
        QZDebugger::Log(">>> Elapsed Time Since Last Session:", elapsedTimeSinceLastSession);
    }
    clientTimerSetDate = lastSession.value_or(Clock::Now());
}

float TimeController::ElapsedTimeSince(std::optional<DateTime> stored, DateTime now) const {
    if (!stored) {
        return elapsedTimeSinceLastSession;
    }
    return static_cast<float>(std::clamp(now - *stored, TimeSpan(), LONGEST_ABSENCE).TotalSeconds());
}

float TimeController::ClientTimer() {
    const DateTime now = Clock::Now();
    clientTimerLocal += static_cast<float>((now - clientTimerSetDate).Duration().TotalSeconds());
    clientTimerSetDate = now;
    return clientTimerLocal;
}

void TimeController::OnApplicationPause(bool paused) {
    GameActivityHistory::Add("FocusChanged");
    GameActivityHistory::Save();
    if (paused) {
        ArrangeLastServerTimeAndClientTime();
    } else if (cachedPause) {
        CheckElapsedTimeSinceLastSession();
        if (elapsedTimeSinceLastSession > 0) {
            SyncTimer(elapsedTimeSinceLastSession);
        }
    }
    for (const auto& [priority, actions] : pauseActions) {
        actions(paused);
    }
    cachedPause = paused;
}

void TimeController::ArrangeLastServerTimeAndClientTime() {
    QZPlayerPrefs::SetDateTime(PlayerprefKeys::lastSessionStartDate, Clock::Now());
    if (IsSynced()) {
        RefreshClientTimeVerificationValues();
    } else {
        QZPlayerPrefs::SetFloat(PlayerprefKeys::clientTimer, ClientTimer());
    }
}

void TimeController::RefreshClientTimeVerificationValues() {
    const auto lastSynced = QZPlayerPrefs::GetDateTime(PlayerprefKeys::lastSyncedServerTime);
    if (!isItFirstSessionOfTheDay && lastSynced) {
        const DateTime now = IsSynced() ? CurrentTime() : Clock::Now();
        isItFirstSessionOfTheDay = now.DayOfYear() != lastSynced->DayOfYear();
    }
    QZPlayerPrefs::SetDateTime(PlayerprefKeys::lastSyncedServerTime, CurrentTime());
    clientTimerLocal = 0;
    clientTimerSetDate = Clock::Now();
    QZPlayerPrefs::SetFloat(PlayerprefKeys::clientTimer, clientTimerLocal);
}

void TimeController::TryToVerifyClientTime() {
    bool isVerified = true;
    double serverSeconds = 0;
    if (const auto lastSynced = QZPlayerPrefs::GetDateTime(PlayerprefKeys::lastSyncedServerTime)) {
        serverSeconds = (CurrentTime() - *lastSynced).TotalSeconds();
        const float clientSeconds = ClientTimer();
        if (std::abs(serverSeconds - clientSeconds) > TIME_BUFFER_IN_SECONDS) {
            isVerified = (CurrentTime() - Clock::UtcNow()).Duration().TotalSeconds() < TIME_BUFFER_IN_SECONDS;
        }
        QZDebugger::Log(">>> ServerDiff:", serverSeconds, "ClientDiff:", clientSeconds);
    }
    CommonSignals::OnClientTimeVerified(isVerified, Numbers::ToInt(serverSeconds));
    RefreshClientTimeVerificationValues();
}
