/*
 * Tracks the player's sessions: first-launch setup, time played, active days and reminders to come
 * back. At start the session record is loaded and a new session opened; from then on a timer adds
 * to its time, and pausing saves it. Resuming either continues that session or opens another,
 * depending on how long the player was away. The first-session date is kept in memory alone, so
 * what depends on it ends with the process that began the first session.
 */
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/services/analytics.h"
#include "engine/services/crash_reports.h"
#include "game/foundation/extensions/identity.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/stored_record.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/notifications/notification_system.h"
#include "game/services/tracking/custom_properties.h"

using Notifications::NotificationSystem;
using Notifications::NotificationType;

namespace {

constexpr int FIRST_SESSION_SETTLE_MS = 250;
constexpr int TEST_ROUTING_GROUPS = 100;
constexpr int MINUTES_AWAY_FOR_NEW_SESSION = 30;
/// Only a player who leaves this early in the first session is called back.
constexpr int COMEBACK_MINUTES = 10;

struct Comeback {
    NotificationType type;
    int hoursLater;
};

constexpr Comeback COMEBACKS[] = {{NotificationType::ComebackFirstDay60Min, 1},
                                  {NotificationType::ComebackFirstDay180Min, 3},
                                  {NotificationType::ComebackFirstDay360Min, 6}};

} // namespace

void UserDataController::SetSessionScore(int score) {
    sessionScore = score;
    // Written through at once, so the member and the store stay equal.
    QZPlayerPrefs::SetInt(PlayerprefKeys::sessionScore, score);
}

Task UserDataController::LoadSessionScore() {
    // The missing key is what marks a first session. It must be read before BeginFirstSession,
    // which writes it.
    isFirstSession = !QZPlayerPrefs::HasKey(PlayerprefKeys::isFirstSession);
    if (isFirstSession) {
        BeginFirstSession();
        // Only a first session waits here; otherwise the identifiers below are sent without a
        // pause.
        co_await Delay(FIRST_SESSION_SETTLE_MS, Lifetime());
    }
    Service<CrashReports>().SetUserId(ZubZorphServices::UserID());
    Service<ProductAnalytics>().SetUserProperty("user_id_ga",
                                                Strings::Replace(Extensions::GetUserIdentifier(false), "-", "_"));
    sessionScore = QZPlayerPrefs::GetInt(PlayerprefKeys::sessionScore);
    // Set last, so that it turns true only after the user identifiers have been passed on.
    analyticsUserPropertiesInitialized = true;
}

void UserDataController::BeginFirstSession() {
    QZPlayerPrefs::SetInt(PlayerprefKeys::isFirstSession, 1);
    ResetSessionScore();
    QZPlayerPrefs::SetDateTime(PlayerprefKeys::firstSessionTime, Clock::Now());
    // Taken in UTC because the pause handler subtracts it from a UTC time; the stored value above
    // comes from Clock::Now instead.
    firstSessionDate = Clock::UtcNow();

    ProductAnalytics& analytics = Service<ProductAnalytics>();
    for (const char* property : {"custom_first_open_a", "custom_first_open_b"}) {
        analytics.SetUserProperty(property, std::to_string(firstSessionDate->ToUnixTimeMilliseconds()));
    }
    // Drawn once, when the first session begins, and reused for both analytics properties and the
    // custom one, so that all three name the same group.
    const int routingValue = Random::Range(1, TEST_ROUTING_GROUPS + 1);
    for (const char* property : {"test_routing_value", "test_routing_value_v2"}) {
        analytics.SetUserProperty(property, std::to_string(routingValue));
    }
    CustomProperties::SetProperty(CustomPropertyKey::TEST_ROUTING_VALUE, routingValue);
    SetSplitTestName("");
}

void UserDataController::UpdateSessionDays() {
    SessionDaysData days = SessionDaysData::Load();
    const int today = Clock::Now().DayOfYear();
    // Comparing with the newest entry is enough, as days are appended in order. Several starts on
    // one day leave one entry.
    if (days.sessionDays.empty() || days.sessionDays.back() != today) {
        days.sessionDays.push_back(today);
        QZPlayerPrefs::SetRecord(PlayerprefKeys::sessionDaysData, days);
    }
}

void UserDataController::LoadSessionData() {
    sessionData = QZPlayerPrefs::GetRecord<SessionData>(PlayerprefKeys::sessionData).value_or(SessionData());
    // The time saved by the previous session is still in `time`; this moves it into the total and
    // gives the new session its own id.
    sessionData.ActivateNewSession();
}

void UserDataController::SaveSessionData() {
    QZPlayerPrefs::SetRecord(PlayerprefKeys::sessionData, sessionData);
    sessionData.LastPlaytime = Clock::UtcNow();
}

void UserDataController::ResetSessionData() {
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::sessionData);
    // With the record gone, loading falls back to an empty one, so the player continues as in a
    // first session with a count of 1 and no time.
    LoadSessionData();
}

void UserDataController::UpdateSessionTime(float seconds) {
    // A step of more than one second is taken as time spent away and not counted. Any other call
    // adds one whole second, whatever its exact length.
    const bool isTimeAway = seconds > 1;
    if (!isTimeAway) {
        ++sessionData.time;
    }
}

void UserDataController::OnApplicationPauseAction(bool paused) {
    const DateTime now = Clock::UtcNow();
    if (paused) {
        SaveSessionData();
        // Leaving in minute 4 of the first session schedules the reminders, leaving after 10
        // minutes does not. In later launches the date is empty and the test fails at once.
        if (firstSessionDate && (now - *firstSessionDate).TotalMinutes() < COMEBACK_MINUTES) {
            ScheduleComebackNotifications();
        }
        return;
    }
    // After 30 minutes or more the return counts as a new session; after 29 the old one goes on
    // with its id and time.
    if ((now - sessionData.LastPlaytime).TotalMinutes() >= MINUTES_AWAY_FOR_NEW_SESSION) {
        sessionData.ActivateNewSession();
    }
    if (areComebackNotificationsScheduled) {
        CancelComebackNotifications();
    }
}

void UserDataController::ScheduleComebackNotifications() {
    for (const Comeback& comeback : COMEBACKS) {
        // The hours count from the moment of leaving, so the reminders fall 1, 3 and 6 hours
        // later.
        NotificationSystem::Instance()->TryToScheduleNotification(comeback.type,
                                                                  Clock::UtcNow().AddHours(comeback.hoursLater));
    }
    areComebackNotificationsScheduled = true;
}

void UserDataController::CancelComebackNotifications() {
    for (const Comeback& comeback : COMEBACKS) {
        NotificationSystem::Instance()->CancelNotification(comeback.type);
    }
    // Lowered so that later resumes do not cancel again until another early exit schedules anew.
    areComebackNotificationsScheduled = false;
}
