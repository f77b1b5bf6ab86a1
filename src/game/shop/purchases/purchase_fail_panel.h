#pragma once

#include "game/ui/panels/panel.h"

namespace GameUI {

/// Says that a purchase did not go through. Both of its buttons close it.
class PurchaseFailPanel : public Panel {
public:
    void Initialize(Ref<MenuController> menuController = nullptr) override;
};

} // namespace GameUI
