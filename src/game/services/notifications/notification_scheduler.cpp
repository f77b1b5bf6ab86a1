/*
 * Keeps the list of placed reminders in step with the device and asks for the permission to show
 * them. TryToScheduleNotification waits for the permission request, takes a copy from the catalog,
 * lets Place find a time, then records, saves and posts the reminder. Place judges a day by the
 * list in placed, so each change to that list is followed by Save and by the matching call to the
 * device. The device knows a reminder by the number of its type.
 */
#include "game/services/notifications/notification_scheduler.h"

#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/services/notifications.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/storage/stored_record.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"

REGISTER_TYPE(Notifications::NotificationScheduler);

namespace Notifications {

using Permission = LocalNotifications::Permission;

namespace {

constexpr int MAX_CONCURRENT_NOTIFICATION_LIMIT = 3;
constexpr int SPACING_SECONDS = 180;
constexpr char GAME_TITLE[] = "ZUB ZORPH";
constexpr char CHANNEL_ID[] = "channel_id";

Permission Status() {
    return Service<LocalNotifications>().PermissionStatus();
}

} // namespace

void NotificationScheduler::Describe(Fields& fields) {
    fields.Required("notificationCatalog", notificationCatalog);
    fields.Required("customNotificationTemplates", customNotificationTemplates);
}

std::optional<Notification> NotificationScheduler::GetNotification(NotificationType type) const {
    return notificationCatalog->GetNotification(type);
}

Task NotificationScheduler::TryToScheduleNotification(NotificationType type, DateTime targetDate) {
    // The wait comes first, so Place compares the date with the clock after the player has
    // answered; a date that passed meanwhile is refused.
    co_await RequestAuthorization(false);
    std::optional<Notification> notification = GetNotification(type);
    if (!notification) {
        co_return;
    }
    const std::optional<DateTime> time = Place(*notification, targetDate);
    if (!time) {
        QZDebugger::Log("Bildirim iptal edildi:", EnumName(type));
        co_return;
    }
    notification->targetDate = *time;
    if (notification->title.empty()) {
        notification->title = GAME_TITLE;
    }
    placed.notifications.push_back(*notification);
    Save();
    Post(*notification);
    QZDebugger::Log("Bildirim kuruldu:", EnumName(type));
}

std::optional<DateTime> NotificationScheduler::Place(const Notification& notification, DateTime targetDate) {
    if (targetDate <= Clock::UtcNow()) {
        return std::nullopt;
    }
    // Cancelling the earlier one keeps a single entry for the type, in the list and under its id
    // on the device.
    if (std::ranges::count(placed.notifications, notification.type, &Notification::type) > 0) {
        CancelNotification(notification.type);
        return targetDate;
    }

    // A copy, so that CancelNotification can shrink placed below without upsetting the iterator
    // into sameDay.
    std::vector<Notification> sameDay = placed.notifications;
    std::erase_if(sameDay, [&](const Notification& other) { return other.targetDate.Date() != targetDate.Date(); });
    if (std::ssize(sameDay) >= MAX_CONCURRENT_NOTIFICATION_LIMIT) {
        // The largest number is the least important, and a tie keeps what is already there. On a
        // day with priorities 1, 4 and 6, a newcomer with 5 replaces the 6, while one with 6 is
        // refused.
        const auto leastImportant = std::ranges::max_element(sameDay, {}, &Notification::priority);
        if (leastImportant->priority <= notification.priority) {
            return std::nullopt;
        }
        CancelNotification(leastImportant->type);
        sameDay.erase(leastImportant);
    }

    // Sorting by time lets one pass settle the spacing, as a move never goes earlier and is
    // checked against the reminders still to come. With others at 12:01 and 12:04, a target of
    // 12:00 moves to 12:04 and then to 12:07.
    std::ranges::sort(sameDay, {}, &Notification::targetDate);
    for (const Notification& other : sameDay) {
        if (std::abs((other.targetDate - targetDate).TotalSeconds()) <= SPACING_SECONDS) {
            targetDate = other.targetDate.AddSeconds(SPACING_SECONDS);
        }
    }
    return targetDate;
}

void NotificationScheduler::Post(const Notification& notification) const {
    LocalNotifications& device = Service<LocalNotifications>();
    device.RegisterChannel({CHANNEL_ID, "Default Channel", "Generic notifications"});
    // GAME_TITLE was filled in for an empty title and is shown as it is; other titles are keys for
    // Phrases::Get.
    LocalNotifications::Request request{.id = static_cast<int>(notification.type),
                                        .channelId = CHANNEL_ID,
                                        .title = notification.title == GAME_TITLE ? GAME_TITLE
                                                                                  : Phrases::Get(notification.title),
                                        .text = Phrases::Get(notification.message),
                                        .fireTime = notification.targetDate,
                                        .smallIcon = "icon_0",
                                        .largeIcon = "icon_1"};
    // With 0 minutes no expiry is set. A reminder due at 12:00 that holds for 60 minutes expires
    // at 13:00.
    if (notification.holdsForMinutes > 0) {
        request.expiryTime = notification.targetDate.AddMinutes(notification.holdsForMinutes);
    }
    // The look is optional: an unknown template id, or a device without support for looks, leaves
    // it unset.
    if (const auto look = customNotificationTemplates->GetTemplate(notification.TemplateID());
        look && device.SupportsLooks()) {
        request.look = {look->background, look->titleColor, look->messageColor, look->gradientColor};
    }
    device.Schedule(request);
    QZDebugger::Log(request.id, "Bildirim kuruldu.", Json::Write(request.fireTime));
}

void NotificationScheduler::CancelNotification(NotificationType type) {
    // Storage and device are touched only if the type was in the list.
    if (std::erase_if(placed.notifications, [type](const Notification& other) { return other.type == type; }) > 0) {
        Save();
        Service<LocalNotifications>().Cancel(static_cast<int>(type));
    }
}

void NotificationScheduler::CancelAllNotifications() {
    placed.notifications.clear();
    Save();
    Service<LocalNotifications>().CancelAll();
}

void NotificationScheduler::Save() const {
    QZPlayerPrefs::SetRecord(PlayerprefKeys::scheduledNotifications, placed);
}

bool NotificationScheduler::IsAuthorizationNeeded() const {
    return !NotificationSystem::Instance()->areNotificationsEnabledInDeviceSettings && !RedirectionToSettingsRequired();
}

bool NotificationScheduler::RedirectionToSettingsRequired() const {
    return Status() == Permission::DeniedForGood;
}

bool NotificationScheduler::CanNotificationsAuthorized() const {
    return IsAuthorizationNeeded() && Status() != Permission::Allowed;
}

Task NotificationScheduler::RequestAuthorization(bool isFromStartUp) {
    // If no request becomes pending there is no answer to wait for, and the stored settings stay
    // as they are.
    if (RedirectionToSettingsRequired() ||
        Service<LocalNotifications>().RequestPermission() != Permission::RequestPending) {
        co_return;
    }
    if (isFromStartUp) {
        // Stored before the wait, so that a game closed while the question is open does not ask at
        // start-up again; IsReadyToAskForAuthorization reads this flag.
        QZPlayerPrefs::SetBool(PlayerprefKeys::notificationAuthAskedOnStartUp, true);
        EventLogger::LogNotificationAuthRequested();
    }
    co_await WaitUntil([] { return Status() != Permission::RequestPending; }, Lifetime());

    const bool isAllowed = Status() == Permission::Allowed;
    QZPlayerPrefs::SetBool(PlayerprefKeys::notifications, isAllowed);
    NotificationSystem::Instance()->areNotificationsEnabledInDeviceSettings = isAllowed;
    if (isFromStartUp) {
        EventLogger::LogNotificationAuthResponse(isAllowed);
    }
}

} // namespace Notifications
