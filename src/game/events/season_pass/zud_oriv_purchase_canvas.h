#pragma once

#include "engine/core/task.h"
#include "engine/scene/component.h"

class CanvasGroup;
class ZudOrivAvatarRewardsField;

namespace Utilities::Text {
class CurvedTextAnimator;
}

/// Congratulates the buyer of the season pass: the premium gifts pop in, then the claim button, and a tap anywhere
/// closes it.
class ZudOrivPurchaseCanvas : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the congratulations, and ends when they have been closed.
    Task CongratsTask();
    Task SetActiveCongratsPanel(bool isActive);
    void ResetGiftFields();

private:
    Ref<CanvasGroup> canvasGroup;
    /// The heading's letters pop once the screen has faded in.
    Ref<Utilities::Text::CurvedTextAnimator> headerTextAnimator;
    /// The introductory pass's pictures, and every other pass's.
    std::vector<Ref<Node>> firstZudOrivGifts;
    std::vector<Ref<Node>> defaultZudOrivGifts;
    Ref<Node> rewardPanelClaimTransform;
    /// The premium track's avatars.
    Ref<ZudOrivAvatarRewardsField> avatarField;
    bool purchaseCompleted = false;
};
