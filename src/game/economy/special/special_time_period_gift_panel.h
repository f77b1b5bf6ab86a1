#pragma once

#include "game/economy/special/special_gifts.h"
#include "game/ui/panels/info_panel.h"

class ParticleSystem;

namespace Utilities::Text {
class CurvedTextAnimator;
}

/// Presents a calendar gift, prefab economy/special_time_period_gift_panel. Closing it claims the gift.
class SpecialTimePeriodGiftPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;

    /// For the task of the command that shows the panel.
    Task SetUI(SpecialTimePeriodGift gift);
    void Close(Action callback = {}, bool ignoreCommand = false) override;

private:
    void LayOutItems(const Gifts::Gift& gift);
    Task PlayOpening(std::string title);
    Task Claim(SpecialTimePeriodGift gift);

    Ref<CanvasGroup> topField;
    Ref<Text> descriptionText;
    Ref<Utilities::Text::CurvedTextAnimator> titleTextAnimator;
    Ref<ParticleSystem> confetti;
    /// For gold and avatars.
    Ref<Node> upRewardsParent;
    Ref<Node> currencyObjectsParent;
    /// Until it is claimed.
    std::optional<SpecialTimePeriodGift> specialTimePeriodGift;
};
