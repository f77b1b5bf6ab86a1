#pragma once

#include "game/level/pieces/unit.h"

/// A piece with lives. Each life stage is a template of its own, whose picture it shows.
class Block : public Unit {
public:
    UnitIdentity GetUnitIdentity() const override { return {unitType, lives}; }
    void Initialize(const std::shared_ptr<GameUnit>& unit) override { SetLives(unit->unitDefaultLives); }
    int Durability() const override { return lives + LockCount(); }
    bool IsMovingToGoalListener() const override { return false; }
    /// Takes a lock layer, else a life, and pops the block with the last one.
    void Pop(bool isParticlesNeeded, PopResource popResource) override;

    /// With a life or more left, also takes on that stage's template.
    virtual void SetLives(int value);
    virtual void SetLives(const std::shared_ptr<GameUnit>& gameUnit);

    int lives = 0;

protected:
    /// Plays the effects of the stage that it leaves, and uses up the hit.
    void LoseLife(bool isParticlesNeeded, PopResource popResource);
};
