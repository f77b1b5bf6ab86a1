/*
 * Mirrors the user life service on one button. A change of the request state redraws toggle, icon,
 * countdown and badge together, while a newly set remaining time rewrites the countdown text
 * alone. Awake subscribes to both events and draws the first state, and OnDestroy ends both
 * subscriptions under the same owner. No copy of the request state is held here, so SetButtonState
 * can be repeated freely.
 */
#include "game/social/teams/life_request_button.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/foundation/extensions/labels.h"
#include "game/server/services/user_life_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/ui/controls/custom_toggle.h"
#include "game/ui/notifications/notification_object.h"

REGISTER_TYPE(Menu::UI::Team::LifeRequestButton);

namespace Menu::UI::Team {

void LifeRequestButton::Describe(Fields& fields) {
    fields.Required("toggle", toggle);
    fields.Required("lifeIcon", lifeIcon);
    fields.Required("timerText", timerText);
    fields.Required("activeLifeIcon", activeLifeIcon);
    fields.Required("passiveLifeIcon", passiveLifeIcon);
    fields.Required("NotificationObject", notificationObject);
}

void LifeRequestButton::Awake() {
    auto& lives = ZubZorphServices::UserLifeService();
    // The state that comes with the event is ignored, because SetButtonState reads the current one
    // from the service.
    lives.OnLifeRequestStateChanged.Subscribe(this, [this](ZubZorphAPI::LifeRequestState) { SetButtonState(); });
    lives.OnLifeRequestRemainingTimeSet.Subscribe(this,
                                                  [this](float seconds) { OnLifeRequestRemainingTimeSet(seconds); });
    SetButtonState();
}

void LifeRequestButton::OnDestroy() {
    ZubZorphServices::UserLifeService().OnLifeRequestStateChanged.Unsubscribe(this);
    ZubZorphServices::UserLifeService().OnLifeRequestRemainingTimeSet.Unsubscribe(this);
}

void LifeRequestButton::SetButtonState() {
    auto& lives = ZubZorphServices::UserLifeService();
    const auto state = lives.CurrentLifeRequestState();
    // PassiveDueToMaxLife looks the same as Active; any other state shows the passive icon.
    const bool on =
        state == ZubZorphAPI::LifeRequestState::Active || state == ZubZorphAPI::LifeRequestState::PassiveDueToMaxLife;
    toggle->SetIsOnWithoutNotify(on);
    lifeIcon->SetSprite(on ? activeLifeIcon : passiveLifeIcon);
    // Must come before the SetActive call below, as it relies on the text still being hidden.
    if (!timerText->node->IsActiveSelf() && lives.IsTimerActive()) {
        // No stale time shows when the countdown appears.
        OnLifeRequestRemainingTimeSet(lives.LifeRequestRemainingTime());
    }
    timerText->node->SetActive(lives.IsTimerActive());
    HandleNotification();
}

void LifeRequestButton::OnLifeRequestRemainingTimeSet(float remainingTime) {
    timerText->SetText(Extensions::GetTimeBasedStr(remainingTime, true, true));
}

void LifeRequestButton::HandleNotification() {
    if (!notificationObject) {
        return;
    }
    const bool canRequest = ZubZorphServices::UserLifeService().CanUserRequestLives();
    // Acts on a difference alone, so repeated redraws don't set the same badge again.
    if (notificationObject->IsActive() != canRequest) {
        notificationObject->SetState(canRequest, NotificationTemplateType::Green, 1);
    }
}

} // namespace Menu::UI::Team
