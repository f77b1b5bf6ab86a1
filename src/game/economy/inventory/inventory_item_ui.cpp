/*
 * Draws one booster tile in one of three states: locked, unlimited with a running timer, or
 * counted with a badge. SetUIObjects reads the state from the InventorySystem, and Select, Reset
 * and a change of mode all end in that one redraw. Between redraws the inventory's time signal
 * rewrites just the timer text. UnlockAnimation runs apart from this and starts from the pose that
 * SetLockState(true) leaves: lock shown, icon and badge scaled to 0.
 */
#include "game/economy/inventory/inventory_item_ui.h"

#include "engine/core/numbers.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/flight/reward_motion.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/extensions/labels.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(InventoryItemUI);

namespace {

constexpr Vec2 LOCK_POSITION{0, 8};
constexpr float SHACKLE_OPEN_ANGLE = 60;
constexpr float SHACKLE_SECONDS = 0.3f;
constexpr float ICON_DELAY = 0.25f;
constexpr float ICON_SECONDS = 0.5f;
constexpr float BADGE_SECONDS = 0.25f;
/// A short drop, about a quarter of the tile, as the lock falls open.
constexpr float LOCK_FALL = 50;
constexpr float LOCK_FALL_SECONDS = 1.5f;

} // namespace

void InventoryItemUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("inventoryItemType", inventoryItemType);
    fields.Required("button", button);
    fields.Required("lockObject", lockObject);
    fields.Required("timerObject", timerObject);
    fields.Required("timerText", timerText);
    fields.Required("itemCountText", itemCountText);
    fields.Required("boosterIcon", boosterIcon);
    fields.Required("countBackgroundImage", countBackgroundImage);
    fields.Required("countDefaultBackground", countDefaultBackground);
    fields.Required("infinitySprite", infinitySprite);
    fields.Required("plusSprite", plusSprite);
    fields.Required("tickSprite", tickSprite);
    fields.Required("activeSpriteBackgroundSprite", activeSpriteBackgroundSprite);
    fields.Required("passiveBackgroundSprite", passiveBackgroundSprite);
}

// Subscribes without drawing. Mode changes that happen while the tile is disabled are not heard,
// so the owner has to call SetUIObjects to bring it up to date.
void InventoryItemUI::OnEnable() {
    if (const auto& inventory = InventorySystem::Instance()) {
        inventory->OnInventoryItemModeChanged.Subscribe(this, &InventoryItemUI::OnModeChanged);
        inventory->OnInventoryItemTimeUpdated.Subscribe(this, &InventoryItemUI::SyncTimer);
    }
}

void InventoryItemUI::OnDisable() {
    if (const auto& inventory = InventorySystem::Instance()) {
        inventory->OnInventoryItemModeChanged.Unsubscribe(this);
        inventory->OnInventoryItemTimeUpdated.Unsubscribe(this);
    }
}

void InventoryItemUI::Select() {
    isSelected = !isSelected;
    SetUIObjects();
}

void InventoryItemUI::Reset() {
    isSelected = false;
    // Must come before the redraw: SetUIObjects adds an unlimited booster to the pick again, and
    // removing it afterwards would undo that.
    InventorySystem::Instance()->boosterSelectionController->RemoveCachedBooster(inventoryItemType);
    SetUIObjects();
}

void InventoryItemUI::OnModeChanged(InventoryItemType type) {
    if (type == inventoryItemType) {
        Reset();
    }
}

void InventoryItemUI::SetUIObjects() {
    const auto& inventory = InventorySystem::Instance();
    const bool isLocked = !inventory->ReadyToUse();
    boosterIcon->SetSprite(inventory->GetInventoryItem(inventoryItemType).sprite);
    button->SetInteractable(!isLocked);
    // Runs before SetInfinityState, because both set whether the tile takes taps and the last call
    // wins. An unlocked tile first gets its taps back, then loses them again if it is unlimited.
    SetLockState(isLocked);
    if (isLocked) {
        SetBackground(false);
        timerObject->SetActive(false);
        return;
    }

    const InventoryItemData& record = inventory->GetInventoryItemData(inventoryItemType);
    SetInfinityState(record.IsTimeBased());
    if (record.IsTimeBased()) {
        inventory->boosterSelectionController->AddCachedBooster(inventoryItemType,
                                                                BoosterSelectionController::SourceOfPick());
        // Fills in the text at once instead of leaving the old one until the next time signal.
        SyncTimer(inventoryItemType, record.VisibleTimer());
        countBackgroundImage->SetSprite(infinitySprite);
        itemCountText->node->SetActive(false);
    } else {
        SetBackground(isSelected);
        SetItemCount(record.count);
    }
}

// The badge has three looks. Unselected with a count of 3 it shows the default background and "3",
// unselected with 0 the plus and no number, and selected the tick and no number.
void InventoryItemUI::SetItemCount(int count) {
    const Sprite& unselectedBadge = count < 1 ? plusSprite : countDefaultBackground;
    countBackgroundImage->SetSprite(isSelected ? tickSprite : unselectedBadge);
    itemCountText->SetText(std::to_string(count));
    itemCountText->node->SetActive(count >= 1 && !isSelected);
}

void InventoryItemUI::SetInfinityState(bool isActive) {
    SetTakesTaps(!isActive);
    SetBackground(isActive);
    timerObject->SetActive(isActive);
}

void InventoryItemUI::SetBackground(bool isActive) {
    button->TargetImage()->SetSprite(isActive ? activeSpriteBackgroundSprite : passiveBackgroundSprite);
}

// Works through the CanvasGroup and leaves the button's interactable flag alone, which follows the
// lock only.
void InventoryItemUI::SetTakesTaps(bool takesTaps) {
    node->GetOrAdd<CanvasGroup>()->SetBlocksRaycasts(takesTaps);
}

void InventoryItemUI::SyncTimer(InventoryItemType type, float seconds) {
    if (type == inventoryItemType) {
        timerText->SetText(Extensions::GetTimeBasedStr(Numbers::ToInt(seconds), true));
    }
}

void InventoryItemUI::SetLockState(bool isActive) {
    // Stops an unlock animation that is still running, or it would go on moving the lock and
    // scaling the icons after the state set here.
    Tween::KillTarget(this);
    if (isActive) {
        // Each locking arms the animation again and puts back the shackle's angle and the lock's
        // position, which the last fall left lower.
        unlockAnimationCompleted = false;
        lockObject->Child(0)->SetLocalRotation(0);
        lockObject->SetAnchoredPosition(LOCK_POSITION);
    }
    lockObject->SetActive(isActive);
    SetTakesTaps(!isActive);
    boosterIcon->node->SetLocalScale(isActive ? 0 : 1);
    countBackgroundImage->node->SetLocalScale(isActive ? 0 : 1);
}

Task InventoryItemUI::UnlockAnimation() {
    // The flag is set when the animation starts, not when it ends. A second call during it returns
    // at once, and IsUnlockAnimationCompleted is already true while it plays.
    if (std::exchange(unlockAnimationCompleted, true)) {
        co_return;
    }
    // The shackle turns until 0.3 s and the fall follows until 1.8 s. Meanwhile the icon pops in
    // from 0.55 s and the badge from 1.05 s.
    const float iconStart = SHACKLE_SECONDS + ICON_DELAY;
    const Tween fall =
        Tween::LocalMoveY(lockObject, -LOCK_FALL, LOCK_FALL_SECONDS).SetRelative().SetEase(Ease::InCubic);
    co_await Tween::Sequence(this)
        .SetTarget(this)
        .Append(Tween::LocalRotate(lockObject->Child(0), SHACKLE_OPEN_ANGLE, SHACKLE_SECONDS))
        .Append(fall)
        .Insert(iconStart, RewardMotion::PopIn(boosterIcon, ICON_SECONDS))
        .Insert(iconStart + ICON_SECONDS, RewardMotion::PopIn(countBackgroundImage, BADGE_SECONDS))
        .OnComplete([this] {
            lockObject->SetActive(false);
            // Keeps to the rule of SetInfinityState: an unlimited booster stays closed to taps
            // even after the unlocking.
            SetTakesTaps(!InventorySystem::Instance()->GetInventoryItemData(inventoryItemType).IsTimeBased());
        });
}
