#pragma once

#include "game/foundation/singleton.h"
#include "game/foundation/system_state.h"
#include "game/services/notifications/notification_panel_rules.h"
#include "game/services/notifications/notification_scheduler.h"

namespace Notifications {

class PushNotificationController;

/// Holds the player's consent to notifications, and is the one way to schedule them. Features schedule their reminders
/// when the application pauses and cancel them when it resumes.
class NotificationSystem : public Singleton<NotificationSystem> {
public:
    void Describe(Fields& fields) override;

    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json);
    const NotificationSystemRemoteData& RemoteData() const { return remoteData; }

    /// `Active` with the consent of both device and player; `ReadyToInfo` before a level at which to ask for it.
    SystemState GetSystemState() const;
    void SetSystemState(SystemState state);
    /// For `Active` it first asks the device for its permission, or sends the player to its settings.
    Task TryToSetSystemState(SystemState state);
    bool IsReadyToAskForAuthorization() const;

    /// The date is in UTC. A reminder for the small hours is dropped.
    void TryToScheduleNotification(NotificationType type, DateTime targetDate);
    void CancelNotification(NotificationType type) { notificationScheduler->CancelNotification(type); }
    /// Also ends push messages.
    void CancelAllNotifications();

    /// Why the permission panel should show on this return to the menu. A pending reason is used up.
    NotificationPanelTriggerType GetNotificationPanelTriggerType(bool isLevelUp);
    bool CanShowPanel(NotificationPanelTriggerType trigger);
    bool IsStreakPathFinishedPanelActive() const { return remoteData.streakPathFinishedPanelActive; }
    void SaveDisplayData(const NotificationPopupDisplayProperty& showing);
    /// Where agreeing would lead: 1 to the device's question, 2 to its settings, 0 nowhere.
    int GetNotificationDirectedType() const;

    Ref<NotificationScheduler> notificationScheduler;
    /// As last read.
    bool areNotificationsEnabledInDeviceSettings = false;
    bool isNotificationPermissionAskedInThisSession = false;

protected:
    void Awake() override;
    void Start() override;

private:
    void SyncWithSystemNotificationState();
    void ListenForPanelTriggers();
    Task FinishStartUp();
    void OnApplicationPauseAction(bool pause);

    Ref<PushNotificationController> pushNotificationController;
    NotificationSystemRemoteData remoteData;
    NotificationPopupDisplayPropertiesData displayPropertiesData;
    NotificationPanelTriggerType pendingTrigger = NotificationPanelTriggerType::None;
};

} // namespace Notifications
