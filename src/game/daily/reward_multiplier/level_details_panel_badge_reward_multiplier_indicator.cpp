/*
 * Adjusts the badge of the level details to the level's rank and to whether the RewardMultiplier
 * item is usable. Initialize takes a snapshot of both and hands the end-of-timer callback to the
 * countdown. The other methods read that snapshot, so Initialize has to run first, and again when
 * either value changes. An active multiplier has two looks: a normal level gets the default badge,
 * tilted and without the gold info, while other ranks get the badge with the coin.
 */
#include "game/daily/reward_multiplier/level_details_panel_badge_reward_multiplier_indicator.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/daily/reward_multiplier/reward_multiplier_time_indicator.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_manager.h"

REGISTER_TYPE(LevelDetailsPanelBadgeRewardMultiplierIndicator);

namespace {

constexpr int NORMAL_LEVEL_MULTIPLIER = 2;
constexpr int INVENTORY_MULTIPLIER = 2;
constexpr Vec2 RAISED_EVENT_ROW{0, 25};
constexpr Vec2 RAISED_TIMER{0, 66};
constexpr float NORMAL_LOOK_TILT = -4;

} // namespace

void LevelDetailsPanelBadgeRewardMultiplierIndicator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("rewardsText", rewardsText);
    fields.Required("extraGoldInfoGameObject", extraGoldInfoGameObject);
    fields.Required("goldText", goldText);
    fields.Required("badgeParentTransform", badgeParentTransform);
    fields.Required("extraEventRewardsParentRectTransform", extraEventRewardsParentRectTransform);
    fields.Required("timerParentRectTransform", timerParentRectTransform);
    fields.Required("badgeImage", badgeImage);
    fields.Required("rewardMultiplierBadgeWithCoin", rewardMultiplierBadgeWithCoin);
    fields.Required("rewardMultiplierDefaultBadge", rewardMultiplierDefaultBadge);
    fields.Required("rewardMultiplierTimeIndicator", rewardMultiplierTimeIndicator);
    fields.Required("rewardMultiplierDefaultBadgeMaterial", rewardMultiplierDefaultBadgeMaterial);
    fields.Required("goldTextMaterial", goldTextMaterial);
}

void LevelDetailsPanelBadgeRewardMultiplierIndicator::Initialize(Action onTimerFinished) {
    rank = LevelManager::Instance()->GetLevelRank(UserDataController::Instance()->levelIndex, false);
    isRewardMultiplierActive = InventorySystem::Instance()->IsUsable(InventoryItemType::RewardMultiplier);
    // Replaces a callback set earlier.
    rewardMultiplierTimeIndicator->OnTimerFinishedAction = std::move(onTimerFinished);
}

bool LevelDetailsPanelBadgeRewardMultiplierIndicator::IsNormalLevelRewardMultiplierActive() const {
    return isRewardMultiplierActive && rank == LevelRank::Normal;
}

// A normal level with the item active ignores the argument and gives 2. On other ranks the item
// doubles it, so 3 becomes 6; without the item 3 stays 3.
int LevelDetailsPanelBadgeRewardMultiplierIndicator::GetFinalRewardMultiplier(int multiplier) const {
    if (IsNormalLevelRewardMultiplierActive()) {
        return NORMAL_LEVEL_MULTIPLIER;
    }
    return isRewardMultiplierActive ? INVENTORY_MULTIPLIER * multiplier : multiplier;
}

void LevelDetailsPanelBadgeRewardMultiplierIndicator::SetPanelPropertiesForRewardMultiplier() {
    timerParentRectTransform->SetActive(isRewardMultiplierActive);
    if (isRewardMultiplierActive) {
        badgeImage->SetSprite(rank == LevelRank::Normal ? rewardMultiplierDefaultBadge : rewardMultiplierBadgeWithCoin);
        // Takes its size from the sprite just set, so it has to follow SetSprite.
        badgeImage->SetNativeSize();
        goldText->SetStyle(goldTextMaterial);
    }
    // Both offsets return to zero first, so a repeated call after the look has changed does not
    // keep a raised position.
    extraEventRewardsParentRectTransform->SetAnchoredPosition({0, 0});
    timerParentRectTransform->SetAnchoredPosition({0, 0});
    // False also for a normal level without an active multiplier, which therefore gets no tilt and
    // shows the gold info.
    const bool isNormalLook = IsNormalLevelRewardMultiplierActive();
    if (isNormalLook) {
        rewardsText->SetStyle(rewardMultiplierDefaultBadgeMaterial);
        extraEventRewardsParentRectTransform->SetAnchoredPosition(RAISED_EVENT_ROW);
        timerParentRectTransform->SetAnchoredPosition(RAISED_TIMER);
    }
    badgeParentTransform->SetLocalRotation(isNormalLook ? NORMAL_LOOK_TILT : 0);
    extraGoldInfoGameObject->SetActive(!isNormalLook);
}
