#pragma once

#include "game/level/pieces/blocks/paint/trigger_color_unit.h"

/// A tube of paint, which paints once and is used up.
class ColorTube : public TriggerColorUnit {
public:
    UnitIdentity GetUnitIdentity() const override { return {unitType, targetColor}; }
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    int DurabilityMargin() const override;
    void Pop(bool isParticlesNeeded, PopResource resource) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
