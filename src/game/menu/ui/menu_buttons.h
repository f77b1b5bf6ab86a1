#pragma once

#include "engine/scene/component.h"
#include "game/menu/menu_tab_type.h"
#include "game/ui/notifications/notification_center.h"

class LayoutElement;
class MenuUIController;
class Text;

/// The button of one tab in the bottom bar. While its tab is selected it is wider, lifts its icon and shows its
/// caption.
class MenuButton : public Component {
public:
    void Describe(Fields& fields) override;

    /// Its share of the bar.
    float PreferredWidth() const;
    /// Draws the bar's highlight under itself.
    void Select(Ref<Node> selectedMenuImage);
    void DeSelect();

    MenuTabType menuTabType = MenuTabType::Home;

protected:
    void Awake() override;

    /// The menu has changed to this button's tab.
    virtual void OnTabOpened() {}

    Ref<MenuUIController> menuUIController;

private:
    void TweenLook(bool isSelected);

    Ref<LayoutElement> layoutElement;
    Ref<Text> text;
    Ref<Node> backgroundImage;
    float upPosition = 0;
    Ref<Node> innerRectTransform;
    float innerRectOriginalSize = 0;
    float innerRectSelectedSize = 0;
};

/// A tab button with a badge, which it refreshes whenever the notification center tells of a change.
class BadgedMenuButton : public MenuButton,
                         public Badges::INotificationListener,
                         public Badges::INotificationSender,
                         public Badges::INotificationViewer {
public:
    void Describe(Fields& fields) override;

    Badges::NotificationType NotificationTypeToListen() const override { return notificationTypeToListen; }
    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }
    Ref<NotificationObject> GetNotificationObject() const override { return notificationObject; }

protected:
    void Start() override { Badges::RegisterToNotificationCenter(this); }

    Ref<NotificationObject> notificationObject;
    bool isNotificationIconActive = false;

private:
    Badges::NotificationType notificationTypeToListen{};
    Badges::NotificationType notificationTypeToPush{};
};

/// Tells of the weekly contest's start and its rewards.
class LeaderboardMenuButton : public BadgedMenuButton {
public:
    void HandleNotification() override;
};

/// Tells, once a run, that the store has something free.
class StoreMenuButton : public BadgedMenuButton {
public:
    void HandleNotification() override;

private:
    void OnTabOpened() override;
};

/// Counts what waits in the team's chat, or invites a player without a team.
class TeamMenuButton : public BadgedMenuButton {
public:
    void HandleNotification() override;

private:
    void OnTabOpened() override;
    Task RefreshBadge();

    Task refresh;
};
