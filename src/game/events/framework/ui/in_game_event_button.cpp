/*
 * Passes what an event's controller decides on to the optional parts of its menu button, and
 * reports taps on that button to analytics. A part that is not set in the prefab is skipped, so a
 * caller need not know which parts a button has. The event is looked up by its type on each call
 * and not kept.
 */
#include "game/events/framework/ui/in_game_event_button.h"

#include "engine/ui/button.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/progression_checker.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/notifications/notification_object.h"

REGISTER_TYPE(InGameEvents::InGameEventButton);

namespace InGameEvents {

void InGameEventButton::Describe(Fields& fields) {
    fields.Required("inGameEventType", inGameEventType);
    fields("progressionChecker", progressionChecker);
    fields("progressionBar", progressionBar);
    fields("notificationObject", notificationObject);
    fields("lockObject", lockObject);
}

Ref<InGameEvent> InGameEventButton::Event() const {
    return InGameEventSystem::Instance()->GetInGameEvent(inGameEventType);
}

Task InGameEventButton::SetProgressionIndicator(MenuButton::Progression progression) {
    // A button without a bar returns an empty task, so callers get a Task either way.
    return progressionBar ? progressionBar->SetFillAmount(progressionChecker, std::move(progression)) : Task();
}

void InGameEventButton::SetProgressionCheckerState(bool isClaimable) {
    if (progressionChecker) {
        progressionChecker->SetState(isClaimable);
    }
}

void InGameEventButton::CheckLockObjectState() {
    if (lockObject) {
        lockObject->SetActive(Event()->IsLocked());
    }
}

void InGameEventButton::SetNotificationObjectState(bool isActive, int claimableGiftCount) {
    if (notificationObject) {
        // The count picks the look: 3 gives the green badge, 0 the warning sign. It does not
        // decide whether the badge shows; that is up to isActive alone.
        const auto look = claimableGiftCount > 0 ? NotificationTemplateType::Green : NotificationTemplateType::Warning;
        notificationObject->SetState(isActive, look, claimableGiftCount);
    }
}

bool InGameEventButton::IsNotificationIconActive() const {
    return notificationObject && notificationObject->IsActive();
}

void InGameEventButton::AddClickListenerForEventClickLog(Ref<InGameEvent> event) {
    // The event is captured by reference handle, and its name and start date are read at the tap,
    // so the log describes the run of that moment.
    node->Get<Button>()->onClick.Subscribe(this, [event] { LogInGameEventClick(*event); });
}

void InGameEventButton::LogInGameEventClick(const InGameEvent& event) {
    EventLogger::LogInGameEventClick(event.ReportedName(), event.StartDateString(), event.startDateTime);
}

} // namespace InGameEvents
