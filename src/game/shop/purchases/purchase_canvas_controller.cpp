/*
 * Opens and closes the success and fail panels over a mask that catches touches. Each panel is
 * made by its getter on first use and then reused, so whatever differs between two purchases is
 * set at each opening. Both ways of closing also take the mask down.
 */
#include "game/shop/purchases/purchase_canvas_controller.h"

#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/shop/purchases/in_app_purchase_controller.h"

REGISTER_TYPE(PurchaseCanvasController);

namespace {

constexpr float MASK_ALPHA = 0.9f;
constexpr float MASK_SHOW_SECONDS = 0.15f;
constexpr float MASK_HIDE_SECONDS = 0.075f;

} // namespace

void PurchaseCanvasController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("canvas", canvas);
    fields.Required("mask", mask);
    fields.Required("successPanelTemplate", successPanelTemplate);
    fields.Required("failPanelTemplate", failPanelTemplate);
}

Ref<GameUI::PurchaseSuccessPanel> PurchaseCanvasController::PurchaseSuccessPanel() {
    if (!purchaseSuccessPanel) {
        purchaseSuccessPanel = Instantiate<GameUI::PurchaseSuccessPanel>(successPanelTemplate, node);
    }
    return purchaseSuccessPanel;
}

Ref<GameUI::PurchaseFailPanel> PurchaseCanvasController::PurchaseFailPanel() {
    if (!purchaseFailPanel) {
        purchaseFailPanel = Instantiate<GameUI::PurchaseFailPanel>(failPanelTemplate, node);
        // The fail panel's buttons need wiring just once, whereas the success panel is initialised
        // with its gift at every opening.
        purchaseFailPanel->Initialize();
    }
    return purchaseFailPanel;
}

void PurchaseCanvasController::OpenPurchaseSuccessPanel(std::shared_ptr<Gifts::Gift> gift) {
    // The getter has to run first, as the lines below use the member directly. Without a command,
    // the panel's OnClose collects the gift itself instead of queueing that.
    PurchaseSuccessPanel()->SetCommand(nullptr);
    SetMaskState(true);
    purchaseSuccessPanel->Open();
    purchaseSuccessPanel->Initialize(std::move(gift));
}

void PurchaseCanvasController::OpenPurchaseFailPanel() {
    SetMaskState(true);
    PurchaseFailPanel()->ShowReason(InAppPurchaseController::Instance()->LastFailureReason());
    purchaseFailPanel->Open();
}

void PurchaseCanvasController::ClosePurchaseSuccessPanel() {
    // Not awaited, so the mask fades while the items are still flying.
    PurchaseSuccessPanel()->OnClose();
    SetMaskState(false);
}

void PurchaseCanvasController::ClosePurchaseFailPanel() {
    PurchaseFailPanel()->Close();
    SetMaskState(false);
}

void PurchaseCanvasController::SetMainCamera(Ref<Camera> camera) {
    canvas->SetCamera(std::move(camera));
}

void PurchaseCanvasController::SetMaskState(bool isActive) {
    // Stops a fade that is still running; a hide left to finish would deactivate a mask that has
    // just been shown again.
    Tween::KillTarget(mask);
    // Touches pass through as soon as the hiding starts, not when the fade ends.
    mask->SetRaycastTarget(isActive);
    if (isActive) {
        mask->node->SetActive(true);
        Tween::Fade(mask, MASK_ALPHA, MASK_SHOW_SECONDS).SetEase(Ease::Linear);
    } else {
        Tween::Fade(mask, 0, MASK_HIDE_SECONDS).SetEase(Ease::Linear).OnComplete(this, [this] {
            mask->node->SetActive(false);
        });
    }
}
