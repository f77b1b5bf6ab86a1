/*
 * Measures time away and checks the device's clock against the server's, using values kept in the
 * player prefs. Each pause or disable stores a session mark, the device's time plus a lag by which
 * the counted time is ahead of it; the next start or resume reads both back to work out the
 * seconds away. In between, a loop ticks listeners once a second and moves the counted time on. A
 * second pair, the last server time and a client timer, is restarted together, so that both
 * measure from the same moment.
 */
#include "game/startup/time_controller.h"

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/calendar.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"

#include <cmath>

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

// A date under the old key is moved to the new one on first reading, and only if the new key has
// none; when both exist, the new one wins and the old stays untouched.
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

/// Seconds, from 0 to a year.
float StoredLag() {
    const float lag = QZPlayerPrefs::GetFloat(PlayerprefKeys::clockLag);
    const auto longest = static_cast<float>(LONGEST_ABSENCE.TotalSeconds());
    // A NaN would pass through std::clamp unchanged, so the finite check comes first and turns it
    // into no lag.
    return std::isfinite(lag) ? std::clamp(lag, 0.0f, longest) : 0;
}

} // namespace

void TimeController::Awake() {
    Singleton::Awake();
    if (IsInstance()) {
        // Has to come before clientTimer is read below, as a version change deletes that value.
        CheckVersion();
        CheckElapsedTimeSinceLastSession();
        Tick();
        clientTimerLocal = QZPlayerPrefs::GetFloat(PlayerprefKeys::clientTimer);
    }
}

void TimeController::OnDisable() {
    // Only the singleton's own instance writes the mark, so a duplicate going away does not
    // overwrite it.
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
        // With the clock set back from 12:00:00 to 11:00:00, the next tick gives 12:00:01, one
        // second on from what was counted; once the clock is later than that, the clock's time is
        // taken.
        countedUntil = std::max(countedUntil.AddMilliseconds(TICK_MS), Clock::Now());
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

// With a mark at 10:00 and no lag, a return at 10:30 gives 1800 seconds. With a lag of 3600 the
// count starts from 11:00, so 10:30 gives 0 and 11:10 gives 600.
void TimeController::CheckElapsedTimeSinceLastSession() {
    const std::optional<DateTime> lastSession = LastSessionStartDate();
    const DateTime now = Clock::Now();
    countedUntil = std::max(countedUntil, now);
    if (lastSession) {
        const float lag = StoredLag();
        const DateTime counted = lastSession->AddSeconds(lag);
        const TimeSpan elapsed = std::clamp(now - counted, TimeSpan(), LONGEST_ABSENCE);
        elapsedTimeSinceLastSession = static_cast<float>(elapsed.TotalSeconds());
        awayCountedFrom = lag > 0 ? std::optional(counted) : std::nullopt;
        QZDebugger::Log(">>> Elapsed Time Since Last Session:", elapsedTimeSinceLastSession);
        if (counted > now) {
            // Set back: stored at once, so that a kill before the next pause does not take the way back for time away.
            countedUntil = std::max(countedUntil, counted);
            StoreSessionMark(now);
        }
    }
    // The client timer goes on from the stored mark, not from now, so that its next reading
    // includes the time away.
    clientTimerSetDate = lastSession.value_or(now);
}

// Callers raise countedUntil to at least now first, so that the lag is not negative. Counted up to
// 11:00 at 10:30, it stores 10:30 and 1800 seconds, which add up to 11:00 again.
void TimeController::StoreSessionMark(DateTime now) {
    QZPlayerPrefs::SetDateTime(PlayerprefKeys::lastSessionStartDate, now);
    const TimeSpan lag = std::min(countedUntil - now, LONGEST_ABSENCE);
    QZPlayerPrefs::SetFloat(PlayerprefKeys::clockLag, static_cast<float>(lag.TotalSeconds()));
}

float TimeController::ElapsedTimeSince(std::optional<DateTime> stored, DateTime now) const {
    if (!stored) {
        return elapsedTimeSinceLastSession;
    }
    DateTime from = *stored;
    if (awayCountedFrom) {
        // Brought to the kind of now, so that local is compared with local and UTC with UTC;
        // stored is used as it comes.
        const DateTime counted = now.Kind() == DateTimeKind::Local ? Extensions::ToFixedLocalTime(*awayCountedFrom)
                                                                   : Extensions::ToFixedUniversalTime(*awayCountedFrom);
        // The later start wins: a record of 10:00, with time counted up to 11:00, gives 600
        // seconds at 11:10 instead of 4200.
        from = std::max(from, counted);
    }
    return static_cast<float>(std::clamp(now - from, TimeSpan(), LONGEST_ABSENCE).TotalSeconds());
}

// Reading it also moves it on: the time since the last reading is added and the start set to now,
// so two calls in a row do not count the same stretch twice.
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
    const DateTime now = Clock::Now();
    countedUntil = std::max(countedUntil, now);
    StoreSessionMark(now);
    if (IsSynced()) {
        RefreshClientTimeVerificationValues();
    } else {
        // Without a server time to restart from, the running total is kept for the next session to
        // go on with.
        QZPlayerPrefs::SetFloat(PlayerprefKeys::clientTimer, ClientTimer());
    }
}

void TimeController::RefreshClientTimeVerificationValues() {
    const auto lastSynced = QZPlayerPrefs::GetDateTime(PlayerprefKeys::lastSyncedServerTime);
    // Decided once, against the server time of an earlier sync, so it has to come before that
    // value is overwritten below.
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
        // If the server moved 600 seconds and the client timer 605, the gap of 5 passes. At 4200
        // the gap is 3600, and the time is verified only if the device's UTC clock is now within a
        // minute of CurrentTime. With no stored server time there is nothing to compare, and it
        // counts as verified.
        if (std::abs(serverSeconds - clientSeconds) > TIME_BUFFER_IN_SECONDS) {
            isVerified = (CurrentTime() - Clock::UtcNow()).Duration().TotalSeconds() < TIME_BUFFER_IN_SECONDS;
        }
        QZDebugger::Log(">>> ServerDiff:", serverSeconds, "ClientDiff:", clientSeconds);
    }
    CommonSignals::OnClientTimeVerified(isVerified, Numbers::ToInt(serverSeconds));
    // Last, since it replaces the very values compared above and starts the next stretch.
    RefreshClientTimeVerificationValues();
}
