/*
 * Runs the starter pack's button: Activate shows it, hands its timer text to StarterPackController
 * and sets the badge, and a completed purchase may hide it again.
 */
#include "game/menu/widgets/starter_pack_button.h"

#include "engine/core/fields.h"
#include "game/foundation/signals.h"
#include "game/shop/starter_pack/starter_pack_controller.h"
#include "game/ui/notifications/notification_object.h"

REGISTER_TYPE(StarterPackButton);

void StarterPackButton::Describe(Fields& fields) {
    fields.Required("timerText", timerText);
    fields.Required("notificationObj", notificationObj);
}

void StarterPackButton::Start() {
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &StarterPackButton::CheckButtonState);
}

void StarterPackButton::Activate() {
    node->SetActive(true);
    StarterPackController::Instance()->AddUpdatingTimerTextToList(timerText);
    // The badge is lit only while the pack has not been shown today.
    notificationObj->SetState(!StarterPackController::Instance()->HasStarterPackShownToday());
}

void StarterPackButton::DeactivateNotificationIcon() {
    notificationObj->SetState(false);
}

// The product id is ignored: after any successful purchase, the button hides if the pack can no
// longer be bought.
void StarterPackButton::CheckButtonState(const std::string&, bool succeeded) {
    if (succeeded && !StarterPackController::Instance()->IsStarterPackPurchasable()) {
        node->SetActive(false);
    }
}
