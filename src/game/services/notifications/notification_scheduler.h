#pragma once

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "game/services/notifications/notification.h"

namespace Notifications {

/// Places reminders with the device: one of each type, three in a UTC day at most, and minutes apart. It also asks for
/// the permission to show them. Nothing that an earlier run placed survives its start. Features go through
/// `NotificationSystem`.
class NotificationScheduler : public Component {
public:
    void Describe(Fields& fields) override;

    /// The date is in UTC. On a full day a reminder takes the place of a less important one, if there is one.
    Task TryToScheduleNotification(NotificationType type, DateTime targetDate);
    void CancelNotification(NotificationType type);
    void CancelAllNotifications();
    std::optional<Notification> GetNotification(NotificationType type) const;

    /// Whether the device is switched off for the game, and the player can still be asked.
    bool IsAuthorizationNeeded() const;
    /// Whether only the device's settings can help.
    bool RedirectionToSettingsRequired() const;
    bool CanNotificationsAuthorized() const;
    Task RequestAuthorization(bool isFromStartUp);

protected:
    void Start() override { CancelAllNotifications(); }

private:
    struct ScheduledNotifications {
        void Describe(Fields& fields) { fields("notifications", notifications); }

        std::vector<Notification> notifications;
    };

    /// Makes room for a reminder and gives its final time; nothing when it is refused.
    std::optional<DateTime> Place(const Notification& notification, DateTime targetDate);
    void Post(const Notification& notification) const;
    void Save() const;

    std::shared_ptr<NotificationCatalog> notificationCatalog;
    std::shared_ptr<CustomNotificationTemplates> customNotificationTemplates;
    ScheduledNotifications placed;
};

} // namespace Notifications
