/*
 * Ends a purchase made from a store tile: a failure opens the fail panel, and a success opens the
 * success panel with the product's items as one gift.
 */
#include "game/shop/tiles/store_item_ui.h"

#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"

void StoreItemUI::OnPurchaseCompleted(const std::string&, bool isSucceeded) {
    if (!isSucceeded) {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
        return;
    }
    const Ref<MenuController> menu = GameManager::Instance()->menuController;
    // Without a menu, or on another tab, the player stays where they are.
    if (menu && menu->menuUIController->activeTabType == MenuTabType::Store) {
        menu->menuUIController->ChangeTab(MenuTabType::Home);
    }
    PurchaseCanvasController::Instance()->OpenPurchaseSuccessPanel(Gifts::Gift::Of(inAppProduct->GetItems()));
}
