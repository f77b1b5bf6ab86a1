#pragma once

#include "game/economy/gifts/gift.h"
#include "game/ui/panels/full_screen_panel.h"

class CurrencyObject;
class Text;

namespace Utilities::Text {
class CurvedTextAnimator;
}

namespace GameUI {

/// Celebrates what a purchase has brought, and on a tap flies it to the counters. The items are already granted.
class PurchaseSuccessPanel : public FullScreenPanel {
public:
    void Describe(Fields& fields) override;

    using FullScreenPanel::Initialize;
    /// Shows the gift in place of any other. Input is off until all of it has appeared.
    void Initialize(std::shared_ptr<Gifts::Gift> gift);
    void ResetPanel() override;
    Task OnClose();

private:
    using CurrencyObjects = std::vector<Ref<CurrencyObject>>;

    Task ShowFields(CancellationToken cancellation);
    Task InitializeGifts(CancellationToken cancellation);
    Task ShowGifts(CurrencyObjects group, float offset, CancellationToken cancellation);
    Task CollectGift();

    Ref<Utilities::Text::CurvedTextAnimator> titleTextAnimator;
    Ref<Text> titleText;
    Ref<CanvasGroup> tapToClaimText;
    Ref<Node> giftsParentTransform;
    Ref<Node> pivot;
    Ref<Node> shineEffect;
    /// Of the arcs on which all but the main item lie, in the world.
    float radius1 = 5;

    CurrencyObjects allCurrencyObjects;
    CancellationSource showing;
};

} // namespace GameUI
