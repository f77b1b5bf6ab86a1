#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/economy/inventory/inventory_item_type.h"

class CustomButton;
class Image;
class Text;

/// A booster's tile on the level details, prefab economy/booster_tile. Its owner listens to the button.
class InventoryItemUI : public Component {
public:
    void Describe(Fields& fields) override;

    /// Toggles `isSelected` and redraws; the owner changes the pick.
    void Select();
    /// Takes the booster out of the pick and redraws. An unlimited one then picks itself again.
    void Reset();
    void SetUIObjects();
    void SetItemCount(int count);

    void SetLockState(bool isActive);
    bool IsLocked() const { return lockObject->IsActiveSelf(); }
    /// Plays once after each locking.
    Task UnlockAnimation();
    bool IsUnlockAnimationCompleted() const { return unlockAnimationCompleted; }

    InventoryItemType inventoryItemType = InventoryItemType::HorizontalRocket;
    bool isSelected = false;
    Ref<CustomButton> button;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnModeChanged(InventoryItemType type);
    void SyncTimer(InventoryItemType type, float seconds);
    void SetInfinityState(bool isActive);
    void SetBackground(bool isActive);
    void SetTakesTaps(bool takesTaps);

    /// Its first child is the shackle.
    Ref<Node> lockObject;
    Ref<Node> timerObject;
    Ref<Text> timerText;
    Ref<Text> itemCountText;
    Ref<Image> boosterIcon;
    Ref<Image> countBackgroundImage;
    Sprite countDefaultBackground;
    Sprite infinitySprite;
    Sprite plusSprite;
    Sprite tickSprite;
    Sprite activeSpriteBackgroundSprite;
    Sprite passiveBackgroundSprite;
    bool unlockAnimationCompleted = false;
};
