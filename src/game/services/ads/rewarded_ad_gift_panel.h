#pragma once

#include "game/economy/gifts/gift.h"
#include "game/ui/panels/panel.h"

// NOT BUILT YET
/// Shows what a watched ad has earned.
class RewardedAdGiftPanel : public Panel {
public:
    using Panel::Initialize;
    void Initialize(std::shared_ptr<Gifts::Gift> gift, Action onCollect) {}
};
