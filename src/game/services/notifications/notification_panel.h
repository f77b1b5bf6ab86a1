#pragma once

#include "game/services/notifications/notification_panel_rules.h"
#include "game/ui/panels/panel.h"

namespace Notifications {

/// Asks the player to turn notifications on, with a reason that fits the moment.
class NotificationPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    /// Dresses the panel, and puts the showing on record.
    void Initialize(NotificationPanelTriggerType trigger);
    void RemoveAllListeners() override;

private:
    enum class Response { Closed, Accepted, Declined };

    void ApplyLayout();
    void ShowReason(const Sprite& picture, const std::string& phrasePrefix);
    void Answer(Response response);

    Ref<Node> notificationPanel;
    Ref<CustomButton> rejectButton;
    Ref<CustomButton> turnOnButton;
    Ref<CustomButton> continueButton;
    Ref<Image> giftImage;
    Sprite chestSprite;
    Sprite lifeSprite;
    Sprite treasureSprite;
    Ref<Text> txtTitle;
    Ref<Text> txtDescription;
    NotificationPanelTriggerType triggerType = NotificationPanelTriggerType::None;
};

} // namespace Notifications
