#pragma once

#include "game/foundation/singleton.h"

/// The player's switches. Music, sound and haptics are stored and start on; the notification switch mirrors the
/// notification system.
class Settings : public Singleton<Settings> {
public:
    enum class SettingType { Music, Sound, Haptic, Notification };

    bool IsMusicActive() const { return isMusicActive; }
    bool IsSoundActive() const { return isSoundActive; }
    bool IsHapticActive() const { return isHapticActive; }
    bool IsNotificationActive() const { return isNotificationActive; }
    void SetIsNotificationActive(bool value) { isNotificationActive = value; }

    /// Flips and stores a switch. The audio manager follows when it is told to check its settings.
    void ToggleSetting(SettingType type);
    /// Asks the notification system to change its state, and ends when it has.
    Task ToggleNotificationSettings();

protected:
    void Start() override;

private:
    bool isMusicActive = true;
    bool isSoundActive = true;
    bool isHapticActive = true;
    bool isNotificationActive = false;
};
