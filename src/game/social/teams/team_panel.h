#pragma once

#include "engine/scene/component.h"
#include "game/menu/menu_tab_type.h"
#include "game/server/transport/models/team_models.h"
#include "game/ui/notifications/notification_center.h"

class MenuUIController;
class CustomButton;
class Text;

namespace Menu::UI::Team {

class TeamContentPanel;
class TeamInteractionPanel;

/// What a player sees of teams before entering them: the level that opens them, or the button that enters.
class TeamInfoPanel : public Component {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isActive);
    void SetTutorialArrowState(bool isActive);

private:
    Ref<Text> descriptionText;
    Ref<CustomButton> joinButton;
    Ref<Node> tutorialArrow;
    /// Where the arrow rests; taken when it first slides.
    std::optional<Vec2> tutorialArrowCachedPosition;
};

/// The Team tab: it shows coming-soon, the info view, team browsing or the own team's chat, by the feature's state,
/// the own team and the connection.
class TeamPanel : public Component, public Badges::INotificationSender {
public:
    /// The level at which teams open, as the player counts levels.
    static constexpr int UNLOCK_LEVEL = 21;

    void Describe(Fields& fields) override;

    void Join();
    void SetPanelStates();
    void Initialize();
    void ConnectionStatusChanged(bool isActive);
    void OnChangeTab(MenuTabType menuTabType);
    void OnCurrentTeamInfosChanged(const std::optional<ZubZorphAPI::Models::TeamDetailInfo>& team);
    void PushTeamNotification();
    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The menu that holds the page.
    Ref<MenuUIController> menuUIController;
    Ref<Text> titleText;
    Ref<Node> connectionErrorPanel;
    Ref<Node> contentPanel;
    Ref<Node> comingSoonText;
    Ref<TeamInfoPanel> teamInfoPanel;
    Ref<TeamContentPanel> teamContentPanel;
    Ref<TeamInteractionPanel> teamInteractionPanel;
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::None;
    Subscription connectionSubscription;
    std::vector<Subscription> subscriptions;
};

} // namespace Menu::UI::Team
