#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/layers.h"
#include "game/economy/inventory/inventory_item_type.h"
#include "game/level/pieces/power_ups/power_up_face.h"

class Button;
class Unit;

namespace Gifts {
enum class ConsumableItemType;
}

namespace PowerUpTutorials {
class PowerUpTutorial;
}

/// Not selected; selected, and waiting for the player to aim; fired.
NAMED_ENUM(PowerUpState, Inactive, ReadyToUse, Active);

/// What is offered to a player who has run out of a power-up.
struct PowerUpPack {
    Gifts::ConsumableItemType consumableItemType{};
    InventoryItemType inventoryItemType{};
    int cost = 0;
    int amount = 0;
};

/// A helper on the bottom bar, which costs an item of the inventory and no move. It lies on its button. While it fires
/// the board stands still, so all that it animates runs in real time.
class PowerUp : public Component {
public:
    void Describe(Fields& fields) override;

    virtual InventoryItemType GetPowerUpType() const = 0;
    Gifts::ConsumableItemType GetConsumableItemType() const;
    PowerUpPack PowerUpPackToOffer() const;
    /// Reads the finger, each frame while it is selected.
    void OnUpdate();

    /// Brings the icon and the badge up to date.
    void Initialize();
    int GetCount() const;
    bool IsUsable() const { return GetCount() > 0; }
    Sprite GetIcon() const;
    /// These two are keys of phrases.
    std::string GetHeader() const;
    std::string GetDescription() const;

    /// On the level that unlocks it, it is free.
    bool IsTutorialMode() const;
    bool IsTutorialActive() const;
    bool IsReadyToShowTutorialPanelOnMenu() const;
    /// Whether the player has come far enough for it.
    bool IsAvailable() const;
    void Lock(bool locked);
    bool IsLocked() const { return isLocked; }

    PowerUpState GetState() const { return state; }
    void SetState(PowerUpState value) { state = value; }
    LayerMask GetTargetLayer() const { return targetLayer; }

    void SetUIInteractable(bool isInteractable);
    void SetUIColors(Color color);
    void SetActiveCountBackground(bool isActive);
    void SetActiveButtonParticles(bool isActive) { face->buttonParticles->SetActive(isActive); }
    void SetActiveReminderParticles(bool isActive) { face->reminderParticles->SetActive(isActive); }

    /// Called once, right after the next cast.
    void AddListenerForCastRayCallback(Object* owner, Action callback);
    void RemoveListenerForCastRayCallback() { castRayCallback.Clear(); }

    Ref<PowerUpTutorials::PowerUpTutorial> tutorial;
    Ref<Button> button;
    /// The button has been lifted over the masks.
    bool isHighlighted = false;
    /// The bar is suggesting it.
    bool isPinged = false;

protected:
    void OnDestroy() override;

    /// By default it fires on a press.
    virtual void Aim();
    /// Fires, if the finger is on something that it can be used on.
    virtual void CastRay() = 0;
    /// Clears the animation away, whether it ran to its end or was cut short, and brings the bottom bar back then or
    /// once its own things have left.
    virtual void OnAnimationComplete() = 0;
    virtual int PackCost() const = 0;

    static Vec2 PointerPosition();
    /// The node of the collider under the finger, if its piece is one of the highlighted targets.
    static Ref<Node> PointedTarget(LayerMask layers);
    static void ShakeCamera(float strength);
    static void ShowMainBottomBar();

    /// Spends the power-up, and stops the board for as long as the animation lives. However that ends, even if a change
    /// of scene kills it, the board moves again.
    void Fire(const Tween& animation);
    void Deselect();

    /// The layers of the pieces that it works on.
    LayerMask targetLayer;
    PowerUpState state = PowerUpState::Inactive;

private:
    void SetCountText();
    void DecreaseCount();
    void FinishFiring();

    Ref<PowerUpFace> face;
    Signal<> castRayCallback;
    Tween firing;
    bool isLocked = false;
};
