#pragma once

#include "game/event_face/in_game_event.h"
#include "game/events/framework/ui/progression_bar.h"

class NotificationObject;

namespace InGameEvents {

/// An event's button in the menu: the prefab events/button or events/bar_button. Its bar, claim look, badge and lock
/// are all optional. Its controller decides what they show.
class InGameEventButton : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<InGameEvent> Event() const;

    virtual void SetState(bool isActive) { node->SetActive(isActive); }
    virtual Task SetProgressionIndicator(MenuButton::Progression progression);
    void SetProgressionCheckerState(bool isClaimable);
    void CheckLockObjectState();
    /// The badge shows the count, or a warning sign without one.
    void SetNotificationObjectState(bool isActive, int claimableGiftCount = 0);
    bool IsNotificationIconActive() const;

    void AddClickListenerForEventClickLog(Ref<InGameEvent> event);
    static void LogInGameEventClick(const InGameEvent& event);

protected:
    InGameEventType inGameEventType{};
    Ref<MenuButton::ProgressionChecker> progressionChecker;
    Ref<MenuButton::ProgressionBar> progressionBar;
    Ref<NotificationObject> notificationObject;
    Ref<Node> lockObject;
};

} // namespace InGameEvents
