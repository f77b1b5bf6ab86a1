#pragma once

#include "engine/render/camera.h"
#include "game/shop/purchases/purchase_success_panel.h"

// NOT BUILT YET
/// What covers the screen during a purchase.
class PurchaseCanvasController {
public:
    static PurchaseCanvasController* Instance() {
        static PurchaseCanvasController instance;
        return &instance;
    }

    void SetMainCamera(Ref<Camera> cam) {}
    Ref<::PurchaseSuccessPanel> PurchaseSuccessPanel() { return nullptr; }
};
