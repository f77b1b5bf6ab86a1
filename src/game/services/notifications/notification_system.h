#pragma once

#include "engine/core/date_time.h"
#include "engine/core/task.h"
#include "game/foundation/system_state.h"

namespace Notifications {

NAMED_ENUM(NotificationType, ComebackFirstDay60Min = 100, ComebackFirstDay180Min = 101, ComebackFirstDay360Min = 102,
           LifeSystemFull = 121);
NAMED_ENUM(NotificationPanelTriggerType, None, Level, SurvivalRoadCompleted, StreakPathFinished, OutOfLife);

// NOT BUILT YET
/// Schedules reminders, and asks for the permission to show them.
class NotificationSystem {
public:
    static NotificationSystem* Instance() {
        static NotificationSystem instance;
        return &instance;
    }

    bool IsReadyToAskForAuthorization() { return false; }
    Task RequestAuthorization(bool isFromStartUp) { return {}; }
    SystemState GetSystemState() { return SystemState::Passive; }
    Task TryToSetSystemState(SystemState state, bool startUpCall) { return {}; }
    void TryToScheduleNotification(NotificationType type, DateTime date) {}
    void CancelNotification(NotificationType type) {}
    NotificationPanelTriggerType GetNotificationPanelTriggerType(bool isLevelUp) { return {}; }
    bool CanShowPanel(NotificationPanelTriggerType trigger) { return false; }
    /// Prepares the menu's notification panel.
    void InitializePanel(NotificationPanelTriggerType trigger) {}
    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json) {}
};

} // namespace Notifications
