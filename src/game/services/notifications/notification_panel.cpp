/*
 * Fills the panel that asks for notifications and turns its buttons into one of three responses.
 * Initialize with a trigger sets the layout, records the showing through NotificationSystem and
 * picks the picture and phrases; the other overload binds the buttons. A click ends in Answer,
 * which reports the trigger kept in triggerType, closes the panel and, on acceptance, toggles the
 * notification setting.
 */
#include "game/services/notifications/notification_panel.h"

#include "engine/core/clock.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/settings/settings.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"

REGISTER_TYPE(Notifications::NotificationPanel);

namespace Notifications {

namespace {

constexpr float Y_WITH_TEXT_AREA = 35;
constexpr float Y_WITH_TWO_BUTTONS = -67;

} // namespace

void NotificationPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("notificationPanel", notificationPanel);
    fields.Required("rejectButton", rejectButton);
    fields.Required("turnOnButton", turnOnButton);
    fields.Required("continueButton", continueButton);
    fields.Required("giftImage", giftImage);
    fields("chestSprite", chestSprite);
    fields("lifeSprite", lifeSprite);
    fields("treasureSprite", treasureSprite);
    fields.Required("txtTitle", txtTitle);
    fields.Required("txtDescription", txtDescription);
}

void NotificationPanel::Initialize(Ref<MenuController>) {
    // The buttons of both layouts are bound at once, since ApplyLayout decides later which pair
    // the player sees: actionButton with rejectButton, or turnOnButton with continueButton.
    const auto bind = [this](const Ref<CustomButton>& button, Response response) {
        button->SetOnClick(this, [this, response] { Answer(response); });
    };
    bind(cancelButton, Response::Closed);
    bind(actionButton, Response::Accepted);
    bind(turnOnButton, Response::Accepted);
    bind(rejectButton, Response::Declined);
    bind(continueButton, Response::Declined);
}

void NotificationPanel::RemoveAllListeners() {
    Panel::RemoveAllListeners();
    rejectButton->RemoveAllListeners();
}

void NotificationPanel::Initialize(NotificationPanelTriggerType trigger) {
    triggerType = trigger;
    ApplyLayout();
    // The showing is saved here and not in Answer, so it counts towards the limits even if the
    // player never answers.
    NotificationSystem::Instance()->SaveDisplayData(
        {UserDataController::Instance()->lastSubmittedLevel, Clock::UtcNow(), trigger});
    switch (trigger) {
    case NotificationPanelTriggerType::SurvivalRoadCompleted:
        return ShowReason(treasureSprite, "NotificationPopup/Temple");
    case NotificationPanelTriggerType::StreakPathFinished:
        return ShowReason(chestSprite, "NotificationPopup/Sweet");
    case NotificationPanelTriggerType::OutOfLife:
        return ShowReason(lifeSprite, "NotificationPopup/Lives");
    default:
        return ShowReason(chestSprite, "NotificationPopup/Default");
    }
}

void NotificationPanel::ApplyLayout() {
    // Only 1 selects the text layout; another number gives the two buttons.
    const bool hasTextArea = NotificationSystem::Instance()->RemoteData().panelClosedWithTextArea == 1;
    turnOnButton->node->SetActive(hasTextArea);
    continueButton->node->SetActive(hasTextArea);
    actionButton->node->SetActive(!hasTextArea);
    rejectButton->node->SetActive(!hasTextArea);
    notificationPanel->SetAnchoredPosition({0, hasTextArea ? Y_WITH_TEXT_AREA : Y_WITH_TWO_BUTTONS});
}

void NotificationPanel::ShowReason(const Sprite& picture, const std::string& phrasePrefix) {
    giftImage->SetSprite(picture);
    // The prefix "NotificationPopup/Lives" gives the keys "NotificationPopup/LivesTitle" and
    // "NotificationPopup/LivesDesc".
    txtTitle->SetPhrase(phrasePrefix + "Title");
    txtDescription->SetPhrase(phrasePrefix + "Desc");
}

void NotificationPanel::Answer(Response response) {
    const bool isAccepted = response == Response::Accepted;
    // Read before the toggle below, which may change the permission this number is derived from.
    // Without acceptance 0 is sent.
    const int directedTo = isAccepted ? NotificationSystem::Instance()->GetNotificationDirectedType() : 0;
    // The response goes out as its number, Closed 0, Accepted 1, Declined 2, so the order of the
    // enum must stay.
    EventLogger::NotificationPanelResponse(triggerType, static_cast<int>(response), directedTo);
    Close();
    if (isAccepted) {
        Settings::Instance()->ToggleNotificationSettings();
    }
}

} // namespace Notifications
