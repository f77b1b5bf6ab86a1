#pragma once

#include "game/level/pieces/unit.h"

/// A piece that has a colour and no lives.
class ColorUnit : public Unit {
public:
    UnitIdentity GetUnitIdentity() const override { return {unitType, unitColor}; }
    void Initialize(const std::shared_ptr<GameUnit>& unit) override { SetType(unit, true); }
    void Pop(bool isParticlesNeeded, PopResource popResource) override { PopIfReady(isParticlesNeeded, popResource); }

    /// Takes the template's colour, and its picture if asked.
    void SetType(const std::shared_ptr<GameUnit>& gameUnit, bool changeSprite = true);
    void SetUnitColor(UnitColor color) { unitColor = color; }

    UnitColor unitColor = UnitColor::None;
};
