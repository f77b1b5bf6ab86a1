#pragma once

#include "game/level_ui/styles/stylized_panel.h"

/// Sells more moves after a loss, or asks whether to leave a running level.
class ContinuePanel : public StylizedPanel {
public:
    bool IsExtraMovesCouponAvailable() const;
    void GetExtraMovesWithRewardedAd();
    Vec2 GetBottomPosition() const;
};
