#pragma once

#include "game/ui/panels/panel.h"

enum class ZudOrivPurchaseSource { ContinuePanel = 3, ExtraLifePanelMenu = 4, ExtraLifePanelGamePlay = 5 };

// NOT BUILT YET
/// Sells the season pass.
class ZudOrivPurchasePanel : public Panel {
public:
    using Panel::Initialize;
    void Initialize(bool executeSubFlow, Action purchaseCallback, Action cancelCallback, ZudOrivPurchaseSource source) {
    }
    int GetSortingOrder() const { return 0; }
};
