/*
 * Holds the four switches in memory and keeps three of them in step with the preference store.
 * `Start` loads those three and hands the haptic one to its service, while the notification switch
 * is copied from the notification system. `ToggleSetting` writes a flip through at once;
 * `ToggleNotificationSettings` only asks the system and leaves the switch here as it is.
 */
#include "game/foundation/settings/settings.h"

#include "engine/core/fields.h"
#include "engine/services/haptics.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/services/notifications/notification_system.h"

REGISTER_TYPE(Settings);

using Notifications::NotificationSystem;

namespace {

void Flip(bool& setting, std::string_view key) {
    setting = !setting;
    QZPlayerPrefs::SetBool(key, setting);
}

// Without a notification system the answer is false, so the switch starts off.
bool AreNotificationsOn() {
    const auto notifications = NotificationSystem::Instance();
    return notifications && notifications->GetSystemState() == SystemState::Active;
}

} // namespace

void Settings::Start() {
    isMusicActive = QZPlayerPrefs::GetBool(PlayerprefKeys::music, true);
    isSoundActive = QZPlayerPrefs::GetBool(PlayerprefKeys::sound, true);
    isHapticActive = QZPlayerPrefs::GetBool(PlayerprefKeys::haptic, true);
    Service<Haptics>().SetEnabled(isHapticActive);
    isNotificationActive = AreNotificationsOn();
}

void Settings::ToggleSetting(SettingType type) {
    switch (type) {
    case SettingType::Music:
        return Flip(isMusicActive, PlayerprefKeys::music);
    case SettingType::Sound:
        return Flip(isSoundActive, PlayerprefKeys::sound);
    case SettingType::Haptic:
        Flip(isHapticActive, PlayerprefKeys::haptic);
        // The flip has to come first, because the service is given the new value.
        return Service<Haptics>().SetEnabled(isHapticActive);
    case SettingType::Notification:
        // Nothing is stored here: the next `Start` takes this switch from the notification system
        // again.
        isNotificationActive = !isNotificationActive;
    }
}

Task Settings::ToggleNotificationSettings() {
    const SystemState wanted = AreNotificationsOn() ? SystemState::Passive : SystemState::Active;
    return NotificationSystem::Instance()->TryToSetSystemState(wanted);
}
