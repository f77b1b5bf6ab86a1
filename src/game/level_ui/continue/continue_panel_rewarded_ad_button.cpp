/*
 * Keeps the button's icon changing while the button is enabled, with a callback that answers
 * alternately with the icon of the moves and a pick from the bonuses.
 */
#include "game/level_ui/continue/continue_panel_rewarded_ad_button.h"

#include "engine/ui/image.h"
#include "game/economy/gifts/gift_items.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/ads/gift_icon_cycle.h"

REGISTER_TYPE(ContinuePanelRewardedAdButton);

void ContinuePanelRewardedAdButton::Describe(Fields& fields) {
    fields.Required("giftIcon", giftIcon);
    fields("rewardIcons", rewardIcons);
}

void ContinuePanelRewardedAdButton::OnEnable() {
    GiftIconCycle::Reset(giftIcon);
    GiftIconCycle::Run(giftIcon, [self = Ref(this)] { return self->GetRandomGiftIcon(); }, iconCycle.Renew());
}

Sprite ContinuePanelRewardedAdButton::GetRandomGiftIcon() {
    // The exchange hands back the old flag and stores its opposite, so calls alternate. Enabling
    // the button again does not reset the turn.
    if (std::exchange(extraMoveIcon, !extraMoveIcon)) {
        return rewardIcons.at(0);
    }
    // A copy, or the settings' bonuses would pile up in the member.
    std::vector<Sprite> icons = rewardIcons;
    for (const auto& step : Ads::BaseAdManager::Instance()->RemoteArgs().extraMoveRewardedDataList) {
        if (step && step->HasCountedBonus()) {
            icons.push_back(step->bonusItems->GetIconSprite(false, false));
        }
    }
    return GiftIconCycle::Pick(icons, {rewardIcons.at(0), giftIcon->GetSprite()});
}
