/*
 * Connects the game to push messages once the remote switch is known, and takes that connection
 * down again. Register checks consent and the switch, then subscribes; a token that arrives passes
 * through SetToken to the preferences, the attribution and support services and, for a logged-on
 * player, the server. Register and Clear can both be suspended while the other runs, so they read
 * isRegistered again after a wait.
 */
#include "game/services/notifications/push_notification_controller.h"

#include "engine/core/frame_loop.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "engine/services/analytics.h"
#include "engine/services/support_desk.h"
#include "game/event_face/events.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/account_info_service.h"
#include "game/server/transport/user_login_service.h"
#include "game/services/notifications/notification_system.h"
#include "game/startup/remote/remote_data_controller.h"

REGISTER_TYPE(Notifications::PushNotificationController);

namespace Notifications {

namespace {

constexpr double LAUNCH_SECONDS = 10;

// An unset switch means the remote configuration has not come yet, which differs from a switch
// that is off. Register dereferences the value on the strength of this.
bool IsRemoteSwitchKnown() {
    return RemoteDataController::Instance() && RemoteDataController::Instance()->isPushNotificationsActive.has_value();
}

Task DeleteToken() {
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::pushToken);
    Service<PushMessaging>().DeleteToken();
    if (ZubZorphServices::LoggedOn()) {
        co_await ZubZorphServices::AccountInfoService().DeletePushToken();
    }
}

/// The store's pages have https addresses too.
void OpenIfSecure(const std::string& link) {
    if (link.starts_with("https://")) {
        Device::OpenLink(link);
    } else {
        QZDebugger::LogWarning("Refused the link of a push message: it is no https address.");
    }
}

void RefreshEventNamed(const std::string& name) {
    for (const auto type : EnumValues<InGameEvents::InGameEventType>()) {
        if (Strings::EqualsIgnoreCase(name, EnumName(type))) {
            InGameEvents::Events::ForceRefresh(type);
        }
    }
}

} // namespace

Task PushNotificationController::Register() {
    co_await WaitUntil(IsRemoteSwitchKnown, Lifetime());
    // Checked after the wait: of two calls that waited together, the second finds isRegistered set
    // and leaves, so the message handler is not subscribed twice.
    if (isRegistered || NotificationSystem::Instance()->GetSystemState() != SystemState::Active ||
        !*RemoteDataController::Instance()->isPushNotificationsActive) {
        co_return;
    }
    PushMessaging& messaging = Service<PushMessaging>();
    isRegistered = true;
    messaging.OnMessageReceived.Subscribe(this, &PushNotificationController::OnMessageReceived);
    if (!std::exchange(isFirstRegistrationCompleted, true)) {
        messaging.OnTokenReceived.Subscribe(this, &PushNotificationController::SetToken);
        messaging.SetAutomaticRegistration(true);
    } else if (const std::optional<std::string> token = co_await messaging.GetToken(); token && isRegistered) {
        // Clear may have run while the token was fetched; isRegistered is then false and the token
        // is dropped instead of being stored again.
        SetToken(*token);
    }
}

Task PushNotificationController::Clear() {
    if (std::exchange(isRegistered, false)) {
        PushMessaging& messaging = Service<PushMessaging>();
        messaging.SetAutomaticRegistration(false);
        messaging.OnTokenReceived.Unsubscribe(this);
        messaging.OnMessageReceived.Unsubscribe(this);
        co_await DeleteToken();
    }
    // Register may have run during the deletion, and its token must stay. Otherwise a token listed
    // in the login result is deleted, even if this run never registered.
    if (!isRegistered && ZubZorphServices::LoggedOn() &&
        !ZubZorphServices::UserLoginService().loginResult->accountInfo->pushToken.value_or("").empty()) {
        DeleteToken();
    }
}

void PushNotificationController::SetToken(const std::string& token) {
    QZDebugger::Log("Received a registration token.");
    QZPlayerPrefs::SetString(PlayerprefKeys::pushToken, token);
    Service<Attribution>().SetUninstallToken(token);
    Service<SupportDesk>().RegisterPushToken(token);
    if (ZubZorphServices::LoggedOn()) {
        ZubZorphServices::AccountInfoService().CheckPushToken();
    }
}

void PushNotificationController::OnMessageReceived(const std::string& sender, const PushMessaging::Data& data) {
    QZDebugger::Log("Received a new message from:", sender);
    // A support message leaves openGameNotification alone, even if it also names a
    // game_opening_source.
    if (const auto origin = data.find("origin"); origin != data.end() && origin->second == "helpshift") {
        Service<SupportDesk>().HandlePush(data);
    } else if (const auto source = data.find("game_opening_source"); source != data.end()) {
        openGameNotification = source->second;
    }
    // At 9.9 seconds a "link" is considered and the other keys are tried as event names, their
    // values ignored; from 10 on neither happens.
    if (Time::UnscaledElapsed() < LAUNCH_SECONDS) {
        for (const auto& [key, value] : data) {
            key == "link" ? OpenIfSecure(value) : RefreshEventNamed(key);
        }
    }
}

} // namespace Notifications
