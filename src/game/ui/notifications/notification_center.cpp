/*
 * Keeps one list of listeners and passes each push to those that match its type. The roles are
 * found by casting, so an object that listens but is no viewer is passed over.
 */
#include "game/ui/notifications/notification_center.h"

#include "engine/core/per_run.h"

namespace ZubZorph::CustomUI::Notifications {

namespace {

PerRun<std::vector<Ref<INotificationListener>>> listeners;

template <class Role>
void RefreshIfViewer(Role* member) {
    if (auto* viewer = dynamic_cast<INotificationViewer*>(member)) {
        viewer->HandleNotification();
    }
}

} // namespace

void RegisterToNotificationCenter(Object* member) {
    std::erase(*listeners, nullptr);
    const Ref<INotificationListener> listener = dynamic_cast<INotificationListener*>(member);
    // Registering twice keeps one entry and skips the refresh, but a sender pushes again.
    if (listener && std::ranges::count(*listeners, listener) == 0) {
        listeners->push_back(listener);
        RefreshIfViewer(member);
    }
    if (auto* sender = dynamic_cast<INotificationSender*>(member)) {
        PushNotification(sender);
    }
}

void RemoveFromNotificationCenter(const Object* member) {
    std::erase_if(*listeners, [member](const RefBase& listener) { return listener == member; });
}

void PushNotification(INotificationSender* sender) {
    if (const NotificationType type = sender->NotificationTypeToPush(); type != NotificationType::None) {
        // A copy, as a viewer may register or remove others.
        for (const Ref<INotificationListener>& listener : std::vector(*listeners)) {
            // A listener may die during the loop, hence the null test. One for `Team` and
            // `MiniGames` hears a push of `Team`, but one for `Team` alone misses a push of both.
            if (listener && HasAllFlags(listener->NotificationTypeToListen(), type)) {
                RefreshIfViewer(listener.Get());
            }
        }
    }
    // Outside the test, so a sender that pushes `None` is still refreshed.
    RefreshIfViewer(sender);
}

} // namespace ZubZorph::CustomUI::Notifications
