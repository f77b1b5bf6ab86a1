#pragma once

#include "engine/assets/prefab.h"
#include "game/foundation/singleton.h"
#include "game/shop/purchases/purchase_fail_panel.h"
#include "game/shop/purchases/purchase_success_panel.h"

class Camera;
class Canvas;
class Image;

/// The canvas, above every screen, of the two panels on which a purchase ends. They grant nothing.
class PurchaseCanvasController : public Singleton<PurchaseCanvasController> {
public:
    void Describe(Fields& fields) override;

    /// Both are made on first use.
    Ref<GameUI::PurchaseSuccessPanel> PurchaseSuccessPanel();
    Ref<GameUI::PurchaseFailPanel> PurchaseFailPanel();

    /// These open the panels outside the command queue. The failed panel words the reason for which the store last
    /// turned a purchase down.
    void OpenPurchaseSuccessPanel(std::shared_ptr<Gifts::Gift> gift);
    void OpenPurchaseFailPanel();
    void ClosePurchaseSuccessPanel();
    void ClosePurchaseFailPanel();

    void SetMainCamera(Ref<Camera> camera);

private:
    void SetMaskState(bool isActive);

    Ref<Canvas> canvas;
    Ref<Image> mask;
    Prefab successPanelTemplate;
    Prefab failPanelTemplate;
    Ref<GameUI::PurchaseSuccessPanel> purchaseSuccessPanel;
    Ref<GameUI::PurchaseFailPanel> purchaseFailPanel;
};
