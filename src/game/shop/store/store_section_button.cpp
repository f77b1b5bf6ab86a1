/*
 * Passes a tap on to the store controller with the button's section, and shows or hides the badge
 * as that section asks. The section in turn drives the button: it is hidden along with its
 * section, and cannot be pressed while that section has the focus.
 */
#include "game/shop/store/store_section_button.h"

#include "game/foundation/extensions/tweens.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_sections.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/notifications/notification_object.h"

REGISTER_TYPE(StoreSectionButton);

void StoreSectionButton::Describe(Fields& fields) {
    fields.Required("button", button);
    fields.Required("storeSection", storeSection);
    fields.Required("sectionIconTransform", sectionIconTransform);
    fields("notificationObject", notificationObject);
    fields("notificationTypeToListen", notificationTypeToListen);
    fields.Operation("FocusOnSection", [this] { FocusOnSection(); });
}

// The scale starts from 1 each time, whatever it was left at.
void StoreSectionButton::OnEnable() {
    sectionIconTransform->SetLocalScale(1);
}

void StoreSectionButton::FocusOnSection() {
    Extensions::Punch(sectionIconTransform);
    StoreController::Instance()->FocusOnSection(storeSection, true);
}

void StoreSectionButton::SetButtonActive(bool isActive) {
    node->SetActive(isActive);
}

void StoreSectionButton::SetButtonInteractable(bool isInteractable) {
    button->SetInteractable(isInteractable);
}

// The badge is optional, and its state is set just when it differs, so a repeated call leaves it
// alone.
void StoreSectionButton::HandleNotification() {
    const bool isWanted = storeSection->CanBeDisplayedNotification();
    if (notificationObject && notificationObject->IsActive() != isWanted) {
        notificationObject->SetState(isWanted);
    }
}
