/*
 * Links a section's button to the notification center: it registers itself on waking, and can then
 * be asked which type it listens to and which badge it shows, and be told to bring that badge up
 * to date.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/ui/notifications/notification_center.h"

class CustomButton;
class StoreSection;

/// Jumps to a section of the store, and wears a badge while something free waits there.
class StoreSectionButton : public Component, public Badges::INotificationListener, public Badges::INotificationViewer {
public:
    void Describe(Fields& fields) override;

    void FocusOnSection();
    void SetButtonActive(bool isActive);
    void SetButtonInteractable(bool isInteractable);

    Badges::NotificationType NotificationTypeToListen() const override { return notificationTypeToListen; }
    Ref<NotificationObject> GetNotificationObject() const override { return notificationObject; }
    void HandleNotification() override;

protected:
    void Awake() override { Badges::RegisterToNotificationCenter(this); }
    void OnEnable() override;

private:
    Ref<CustomButton> button;
    Ref<StoreSection> storeSection;
    Ref<Node> sectionIconTransform;
    // May be missing; the button then works without a badge.
    Ref<NotificationObject> notificationObject;
    Badges::NotificationType notificationTypeToListen = Badges::NotificationType::None;
};
