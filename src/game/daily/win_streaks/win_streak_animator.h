#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/economy/inventory/inventory_item_type.h"

class Animator;
class ParticleSystem;
class SpriteRenderer;
class UnitSpawner;

/// Where the carried items sit while so many are carried.
struct StreakCountAndTransforms {
    void Describe(Fields& fields);

    int streakCount = 0;
    std::vector<Ref<Node>> transformDetails;
};

/// The opening scene of a level with a classic streak: a carrier brings the streak's boosters and drops them in
/// place of units. Its clips call `SpawnItems` and `CloseAnimation`.
class WinStreakAnimator : public Component {
public:
    void Describe(Fields& fields) override;

    /// Not awaited: the level waits for `animationStepsCompleted`.
    Task PlayAnimation(std::vector<InventoryItemType> items);
    void SpawnItems();
    void CloseAnimation();
    void SetState(bool isActive);

    bool animationStepsCompleted = true;

private:
    void Prepare(int count);
    /// Item i of n on a half circle above the carrier, the first on the left.
    Vec2 FanPosition(int index, int count) const;
    void DeliverItem(int index, const Ref<Node>& item, const Ref<Node>& place, bool isLast);
    void Land(InventoryItemType type, const Ref<Node>& item, const Ref<Node>& place);

    Ref<Node> innerItemsParentTransform;
    std::vector<Ref<Node>> innerItems;
    Ref<ParticleSystem> innerParticleEffect;
    std::vector<StreakCountAndTransforms> streakObjectCountAndTransforms;
    std::vector<Ref<SpriteRenderer>> carrierSpriteRenderers;
    /// By the number of items: entry 3 - count.
    std::vector<Sprite> carrierSprites;
    /// Entry i shows while i + 1 items are carried.
    std::vector<Ref<Node>> placeholderBoosters;
    Ref<UnitSpawner> unitSpawner;
    Ref<Animator> animator;

    std::vector<InventoryItemType> cachedWinStreakItems;
    std::vector<Ref<Node>> activeWinStreakItems;
    std::string exitAnimationKey;
};
