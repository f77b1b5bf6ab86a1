#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/ui/notifications/notification_center.h"

class CustomToggle;
class Image;
class NotificationObject;
class Text;

namespace Menu::UI::Team {

/// The chat's request for lives: active while the team may be asked, a countdown while the last request cools down,
/// and a green badge while a request is possible.
class LifeRequestButton : public Component, public Badges::INotificationViewer {
public:
    void Describe(Fields& fields) override;

    void SetButtonState();
    void OnLifeRequestRemainingTimeSet(float remainingTime);
    Ref<NotificationObject> GetNotificationObject() const override { return notificationObject; }
    void HandleNotification() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<CustomToggle> toggle;
    Ref<Image> lifeIcon;
    Ref<Text> timerText;
    Sprite activeLifeIcon;
    Sprite passiveLifeIcon;
    Ref<NotificationObject> notificationObject;
};

} // namespace Menu::UI::Team
