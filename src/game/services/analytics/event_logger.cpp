/*
 * Runs the analytics manager while it lives in a scene. Awake starts passing logged exceptions to
 * crash reports; Start then sets up the services and launches two coroutines. One reports the
 * session's beginning and a repeating heartbeat, the other waits for start-up to settle before it
 * reports what the last run left. Awake and Start both act only for the registered instance, so a
 * second copy of the manager reports nothing twice.
 */
#include "game/services/analytics/event_logger.h"

#include "engine/core/log.h"
#include "engine/services/crash_reports.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/services/analytics/reports/reporting.h"
#include "game/services/tracking/custom_properties.h"
#include "game/startup/custom_game_settings.h"
#include "game/startup/time_controller.h"

using namespace Reporting;

namespace {

constexpr float SETTLING_SECONDS = 5;
constexpr float HEARTBEAT_SECONDS = 150;

void TrackSession(const std::string& name) {
    Track(EventType::SessionEvent, name,
          {{"fbInstallReferer", CustomProperties::GetProperty(CustomPropertyKey::FB_INSTALL_REFERRER)}});
}

void ForwardException(LogLevel level, const std::string& line) {
    if (level == LogLevel::Exception) {
        Service<CrashReports>().LogException(line);
    }
}

} // namespace

void EventLogger::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("liveAPISettings", liveAPISettings);
    fields.Required("testAPISettings", testAPISettings);
}

std::shared_ptr<EventTrackingSettings> EventLogger::Settings() {
    if (!Instance()) {
        return nullptr;
    }
    return CustomGameSettings::UseEventTrackingLiveAPI ? Instance()->liveAPISettings : Instance()->testAPISettings;
}

// Settings that arrive before the manager exists are dropped, not kept for later.
void EventLogger::SetLiveSettings(std::shared_ptr<EventTrackingSettings> settings) {
    if (Instance()) {
        Instance()->liveAPISettings = std::move(settings);
    }
}

bool EventLogger::IsMuted() {
    return *isDebugMode || !Instance();
}

void EventLogger::Awake() {
    Singleton::Awake();
    if (IsInstance()) {
        Log::Listen(this, ForwardException);
    }
}

void EventLogger::Start() {
    if (!IsInstance()) {
        return;
    }
    // Debug mode has to be set before this point to keep game analytics from being initialized.
    if (!IsMuted()) {
        Service<GameAnalytics>().Initialize();
    }
    // Initialized even when muted, because some reports ignore the mute switch.
    EventTrackingService::Initialize();
    if (const auto time = TimeController::Instance()) {
        time->RegisterOnApplicationPauseAction(this, &EventLogger::OnApplicationPauseAction);
    }
    LogSessionInfoAsync();
    FinishStartUp();
}

// A paused application can be ended by the system without further notice, so cached logs are saved
// now.
void EventLogger::OnApplicationPauseAction(bool pause) {
    if (pause) {
        EventTrackingService::SaveCachedLogs();
    }
}

Task EventLogger::LogSessionInfoAsync() {
    while (!UserDataController::Instance()) {
        co_await NextFrame(Lifetime());
    }
    if (UserDataController::Instance()->isFirstSession) {
        Track(EventType::SessionEvent, "FirstOpen");
        TrackSession("FirstSession");
    }
    // The first beat goes out at once and the rest follow at 150, 300 and 450 seconds, counted
    // from when the user data appeared.
    while (true) {
        TrackSession("SessionActive");
        co_await DelaySeconds(HEARTBEAT_SECONDS, Lifetime());
    }
}

Task EventLogger::FinishStartUp() {
    co_await DelaySeconds(SETTLING_SECONDS, Lifetime());
    LogSessionScore();
    LogCachedCurrencyChange();
    RegisterToCollectAction();
}

void EventLogger::LogSessionScore() {
    const auto progress = UserDataController::Instance();
    if (IsMuted() || !progress || progress->isFirstSession || !QZPlayerPrefs::HasKey(PlayerprefKeys::sessionScore)) {
        return;
    }
    // The preference speaks of the earlier run, `progress->isFirstSession` of this one. In the
    // second run it can still hold 1, which names the score "FirstSessionScore"; clearing it below
    // makes later runs send "SessionScore".
    const bool wasFirstSession = QZPlayerPrefs::GetInt(PlayerprefKeys::isFirstSession) == 1;
    const std::string name = wasFirstSession ? "FirstSessionScore" : "SessionScore";
    Product(name, {{"Score", progress->sessionScore}});
    Design(name, progress->sessionScore);
    if (wasFirstSession) {
        QZPlayerPrefs::SetInt(PlayerprefKeys::isFirstSession, 0);
    }
    // Reset only after both reports have read the score. A muted run returns earlier and leaves it
    // untouched.
    progress->ResetSessionScore();
}

REGISTER_TYPE(EventLogger);
