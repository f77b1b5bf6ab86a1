#include "game/shop/purchases/purchase_fail_panel.h"

#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(GameUI::PurchaseFailPanel);

void GameUI::PurchaseFailPanel::Initialize(Ref<MenuController> menuController) {
    Panel::Initialize(menuController);
    for (const Ref<CustomButton>& button : {actionButton, cancelButton}) {
        button->SetOnClick(this, [] { PurchaseCanvasController::Instance()->ClosePurchaseFailPanel(); });
    }
}
