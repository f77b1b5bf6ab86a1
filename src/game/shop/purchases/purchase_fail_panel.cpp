/*
 * Words the panel for a purchase that did not go through and closes it by way of the canvas
 * controller. The same panel is reused, so ShowReason has to run for each opening.
 */
#include "game/shop/purchases/purchase_fail_panel.h"

#include "engine/text/text.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(GameUI::PurchaseFailPanel);

void GameUI::PurchaseFailPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("titleText", titleText);
    fields.Required("messageText", messageText);
    fields.Required("failedMark", failedMark);
}

void GameUI::PurchaseFailPanel::Initialize(Ref<MenuController> menuController) {
    Panel::Initialize(menuController);
    // Closing goes through the canvas, which also takes down the mask; closing the panel alone
    // would leave the mask catching touches.
    for (const Ref<CustomButton>& button : {actionButton, cancelButton}) {
        button->SetOnClick(this, [] { PurchaseCanvasController::Instance()->ClosePurchaseFailPanel(); });
    }
}

void GameUI::PurchaseFailPanel::ShowReason(PurchaseFailureReason reason) {
    // Reasons other than the player's own cancel share one general wording.
    const bool cancelled = reason == PurchaseFailureReason::UserCancelled;
    titleText->SetPhrase(cancelled ? "InApp/PurchaseCancelled" : "InApp/PurchaseFailed");
    messageText->SetPhrase(cancelled ? "InApp/PurchaseCancelledMessage" : "InApp/PurchaseFailedMessage");
    failedMark->SetActive(!cancelled);
}
