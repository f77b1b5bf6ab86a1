/*
 * Ties the reward multiplier item to the menu's play button. While enabled, the component reacts
 * to two events: the item's last seen mode changing to time-based, which plays the button
 * animation with particles, and the countdown ending, which plays it without. OnEnable sets up
 * both connections and OnDisable takes them back. TryToInitialize works apart from them and shows
 * or hides the badge.
 */
#include "game/daily/reward_multiplier/play_button_reward_multiplier_indicator.h"

#include "engine/ui/image.h"
#include "game/daily/reward_multiplier/reward_multiplier_time_indicator.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"

REGISTER_TYPE(PlayButtonRewardMultiplierIndicator);

namespace {

void PlayPlayButtonAnimation(bool withParticles) {
    const Ref<GameManager>& game = GameManager::Instance();
    // The game manager, its menu or the menu's UI may be absent, and then nothing plays.
    if (game && game->menuController && game->menuController->menuUIController) {
        game->menuController->menuUIController->PlayButtonAnimation(UserDataController::Instance()->GetLevelIndexType(),
                                                                    withParticles);
    }
}

} // namespace

void PlayButtonRewardMultiplierIndicator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("parentObject", parentObject);
    fields.Required("buttonSprite", buttonSprite);
    fields.Required("buttonImage", buttonImage);
    fields.Required("rewardMultiplierTimeIndicator", rewardMultiplierTimeIndicator);
}

void PlayButtonRewardMultiplierIndicator::TryToInitialize(bool isShown) {
    parentObject->SetActive(isShown);
    // Only showing changes the button's sprite; hiding leaves the image untouched.
    if (isShown) {
        buttonImage->SetSprite(buttonSprite);
    }
}

void PlayButtonRewardMultiplierIndicator::OnEnable() {
    // The callback captures this, so OnDisable has to clear it.
    rewardMultiplierTimeIndicator->OnTimerFinishedAction = [this] { OnTimerFinished(); };
    InventorySystem::Instance()->OnInventoryItemLastSeenModeChanged.Subscribe(
        this, &PlayButtonRewardMultiplierIndicator::OnLastSeenModeChanged);
}

void PlayButtonRewardMultiplierIndicator::OnDisable() {
    // Unlike in OnEnable, both partners are checked for null, since either may already be gone
    // when the component is disabled.
    if (rewardMultiplierTimeIndicator) {
        rewardMultiplierTimeIndicator->OnTimerFinishedAction = nullptr;
    }
    if (const Ref<InventorySystem>& inventory = InventorySystem::Instance()) {
        inventory->OnInventoryItemLastSeenModeChanged.Unsubscribe(
            this, &PlayButtonRewardMultiplierIndicator::OnLastSeenModeChanged);
    }
}

void PlayButtonRewardMultiplierIndicator::OnLastSeenModeChanged(InventoryItemType type,
                                                                Gifts::ConsumableItemAmountType mode) {
    // Other items and modes arrive through the same event, so both are tested.
    if (type == InventoryItemType::RewardMultiplier && mode == Gifts::ConsumableItemAmountType::TimeBased) {
        PlayPlayButtonAnimation(true);
    }
}

void PlayButtonRewardMultiplierIndicator::OnTimerFinished() {
    PlayPlayButtonAnimation(false);
}
