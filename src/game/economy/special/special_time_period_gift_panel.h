#pragma once

#include "game/economy/special/special_gifts.h"
#include "game/ui/panels/info_panel.h"

class GiftHeading;

/// Presents a calendar gift, prefab economy/special_time_period_gift_panel. Closing it claims the gift.
class SpecialTimePeriodGiftPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;

    /// For the task of the command that shows the panel.
    Task SetUI(SpecialTimePeriodGift gift);
    void Close(Action callback = {}, bool ignoreCommand = false) override;

private:
    void LayOutItems(const Gifts::Gift& gift);

    Ref<GiftHeading> heading;
    /// For gold and avatars.
    Ref<Node> upRewardsParent;
    Ref<Node> currencyObjectsParent;
    /// Until it is claimed.
    std::optional<SpecialTimePeriodGift> specialTimePeriodGift;
};
