#pragma once

#include "game/economy/gifts/gift.h"
#include "game/ui/panels/panel.h"

// NOT BUILT YET
/// Shows what a purchase has brought.
class PurchaseSuccessPanel : public Panel {
public:
    using Panel::Initialize;
    void Initialize(std::shared_ptr<Gifts::Gift> gift) {}
};
