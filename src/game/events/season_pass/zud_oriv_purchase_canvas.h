#pragma once

#include "engine/core/task.h"
#include "engine/scene/component.h"

class CanvasGroup;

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
    /// The introductory pass's pictures, and every other pass's.
    std::vector<Ref<Node>> firstZudOrivGifts;
    std::vector<Ref<Node>> defaultZudOrivGifts;
    Ref<Node> rewardPanelClaimTransform;
    bool purchaseCompleted = false;
};
