/*
 * Describes the catalog of reminders and the table of their looks to Fields, and finds entries in
 * them by type or id. Lookups hand out copies, so NotificationScheduler can set a time and a title
 * on its result while the catalog stays as it was.
 */
#include "game/services/notifications/notification.h"

REGISTER_TYPE(Notifications::NotificationCatalog);
REGISTER_TYPE(Notifications::CustomNotificationTemplates);

namespace Notifications {

void Notification::Template::Describe(Fields& fields) {
    fields("iOS", iOS);
    fields("android", android);
}

void Notification::Describe(Fields& fields) {
    fields("type", type);
    fields("priority", priority);
    fields("targetDate", targetDate);
    fields("title", title);
    fields("message", message);
    // The member is called look because template is a C++ keyword; the field keeps the name
    // "template".
    fields("template", look);
    fields("holdsForMinutes", holdsForMinutes);
}

void NotificationCatalog::Describe(Fields& fields) {
    fields("notifications", notifications);
}

std::optional<Notification> NotificationCatalog::GetNotification(NotificationType type) const {
    const auto entry = std::ranges::find(notifications, type, &Notification::type);
    // The first match wins if a type is listed twice, and an unlisted type gives nullopt.
    return entry == notifications.end() ? std::nullopt : std::optional(*entry);
}

void CustomNotificationTemplate::Describe(Fields& fields) {
    fields("id", id);
    fields("background", background);
    fields("messageColor", messageColor);
    fields("titleColor", titleColor);
    fields("gradientColor", gradientColor);
}

void CustomNotificationTemplates::Describe(Fields& fields) {
    fields("templates", templates);
}

std::optional<CustomNotificationTemplate> CustomNotificationTemplates::GetTemplate(const std::string& id) const {
    const auto entry = std::ranges::find(templates, id, &CustomNotificationTemplate::id);
    return entry == templates.end() ? std::nullopt : std::optional(*entry);
}

} // namespace Notifications
