#pragma once

#include "engine/core/date_time.h"
#include "engine/core/per_run.h"
#include "engine/core/signal.h"
#include "game/foundation/singleton.h"

#include <map>

/// The game's one clock: the server's time, a tick each second, the time spent away, and the actions that run when the
/// application pauses and resumes. Listeners end with their owners, so nobody has to remove one just to be safe.
class TimeController : public Singleton<TimeController> {
public:
    using TickAction = std::function<void(float)>;
    using PauseAction = std::function<void(bool)>;

    /// The server's time, in UTC; the device's own while `useServerTime` is off. Every timed feature reads this one.
    DateTime CurrentTime() const;
    static inline PerRun<bool> useServerTime{true};
    DateTime LocalDateTimeNow() const;
    /// The server's time in the device's zone, or the device's own while the server's is unknown.
    DateTime GetLocalTimeFromUtcWithTimeZone() const;
    int DayOfYear() const { return GetLocalTimeFromUtcWithTimeZone().DayOfYear(); }

    /// The listener gets 1 each second, and the seconds away on a resume. With `checkElapsedTime` it gets the seconds
    /// since the last session at once.
    template <class Owner>
    void RegisterListener(Owner* owner, auto (Owner::*method)(float), bool checkElapsedTime = false) {
        SyncTimer.Subscribe(owner, method);
        if (checkElapsedTime && elapsedTimeSinceLastSession > 0) {
            (owner->*method)(elapsedTimeSinceLastSession);
        }
    }
    Subscription RegisterListener(Object* owner, TickAction action, bool checkElapsedTime = false);
    /// Takes what `Signal::Unsubscribe` takes: an owner and its method, an owner, or a subscription.
    void RemoveListener(auto... listener) { SyncTimer.Unsubscribe(listener...); }

    /// Higher priorities run first, equal ones in the order of registration. The action is a method or a function.
    Subscription RegisterOnApplicationPauseAction(auto* owner, auto action, int priority = 0) {
        return pauseActions[priority].Subscribe(owner, action);
    }
    /// For an action that lasts until the run ends.
    Subscription RegisterOnApplicationPauseAction(PauseAction action, int priority = 0);
    void RemoveOnApplicationPauseAction(auto... action) {
        for (auto& [priority, actions] : pauseActions) {
            actions.Unsubscribe(action...);
        }
    }

    /// At most a year, and never below 0. Time away is what the clock has moved on past the time already counted: a
    /// clock set back stands behind that time, and the way it then goes forward again, up to where it stood, is no time
    /// away.
    float ElapsedTimeSinceLastSession() const { return elapsedTimeSinceLastSession; }
    void SetElapsedTimeSinceLastSession(float seconds) { elapsedTimeSinceLastSession = seconds; }
    void CheckElapsedTimeSinceLastSession();
    /// The seconds from when a record of running timers was stored until now, at most a year and never below 0: what
    /// its timers count down by as the game starts. A record stored after the last session mark, as when the game was
    /// killed after a return, already holds the time between; one stored while the clock stood set back holds the time
    /// counted up to the mark. Without a date, `ElapsedTimeSinceLastSession`.
    float ElapsedTimeSince(std::optional<DateTime> stored, DateTime now) const;

    /// The seconds that the device's clock has moved, either way, since a server time was last stored.
    float ClientTimer();
    /// Compares a new server time with the client timer, and raises `OnClientTimeVerified`.
    void TryToVerifyClientTime();
    void RefreshClientTimeVerificationValues();
    void ArrangeLastServerTimeAndClientTime();

    /// Public for the back key, which saves as a pause does.
    void OnApplicationPause(bool paused) override;

    Signal<float> SyncTimer;
    /// Unknown until a server time can be compared with a stored one.
    std::optional<bool> isItFirstSessionOfTheDay;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void CheckVersion();
    /// The device's time now, and how far the counted time is ahead of it.
    void StoreSessionMark(DateTime now);
    Task Tick();

    std::map<int, Signal<bool>, std::greater<>> pauseActions;
    /// The device's time up to which the timers have been counted. It runs on with the ticks while the clock stands
    /// set back behind it, and the clock's own time once that is later.
    DateTime countedUntil;
    /// Where the time away of this start or return was counted from, while the clock had stood set back.
    std::optional<DateTime> awayCountedFrom;
    float clientTimerLocal = 0;
    DateTime clientTimerSetDate;
    float elapsedTimeSinceLastSession = 0;
    bool cachedPause = false;
};
