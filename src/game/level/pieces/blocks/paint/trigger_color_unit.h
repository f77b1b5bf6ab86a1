#pragma once

#include "game/level/pieces/boosters/trigger_unit.h"

/// A piece that, when it is hit, sends sparks to some bubbles and paints them in its colour.
class TriggerColorUnit : public TriggerUnit {
public:
    void Describe(Fields& fields) override;
    void Initialize(const std::shared_ptr<GameUnit>& unit) override { targetColor = unit->unitColor; }
    /// Always marks the bubbles that it chooses.
    void CheckTargets(bool markAsChecked) override;
    void DecreasePriorScore(PopResource) override {}
    void IncreasePriorScore(PopResource) override {}

    /// The most bubbles that one painting takes.
    virtual int PaintCount() const { return paintCount; }

    UnitColor targetColor = UnitColor::None;

protected:
    /// Sends the sparks off, and lets go of the turn and the level when they have landed.
    void PaintTargets();

    int paintCount = 1;
};
