#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "game/economy/inventory/inventory_item_type.h"

// NOT BUILT YET
/// The button of a power-up, in the bottom bar.
class PowerUp : public Component {
public:
    bool IsAvailable() const { return false; }
    LayerMask GetTargetLayer() const { return {}; }
    InventoryItemType GetPowerUpType() const { return InventoryItemType::PopOne; }
    Sprite GetIcon() const { return {}; }
    /// The key of a phrase.
    std::string GetDescription() const { return ""; }
    bool IsTutorialMode() const { return false; }
    bool IsTutorialActive() const { return false; }
    void SetUIColors(Color color) {}
    void SetActiveCountBackground(bool isActive) {}
    void SetActiveReminderParticles(bool isActive) {}

    bool isHighlighted = false;
    bool isPinged = false;
};
