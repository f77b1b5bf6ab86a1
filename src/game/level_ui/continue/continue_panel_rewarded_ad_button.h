#pragma once

#include "engine/core/cancellation.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;

/// Advertises the ladder of ads on the continue panel: the icon takes turns between the moves and one of the bonuses.
class ContinuePanelRewardedAdButton : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override { iconCycle.Cancel(); }

private:
    Sprite GetRandomGiftIcon();

    Ref<Image> giftIcon;
    /// The first is that of the moves. The ad settings' bonuses join the others.
    std::vector<Sprite> rewardIcons;
    /// Whether the moves come next.
    bool extraMoveIcon = true;
    CancellationSource iconCycle;
};
