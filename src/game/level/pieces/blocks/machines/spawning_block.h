#pragma once

#include "game/level/pieces/blocks/machines/fixed_block.h"
#include "game/level/pieces/blocks/spawn_listener.h"

/// A fixed block that never wears out: hits make it produce what a goal asks for, for as long as the goal asks.
class SpawningBlock : public FixedBlock, public IAffectedByNeighbour, public Gameplay::Interfaces::ISpawnListener {
public:
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    /// Sends boosters and missiles elsewhere once enough hits for a round are on their way.
    int DurabilityMargin() const override;
    void NeighbourPopped(UnitColor) override { TakeTouchHit(); }

    /// How many it would make now.
    virtual int SpawnAmount() const = 0;
    bool CanSpawn() const override { return SpawnAmount() > 0; }
    bool Disabled() const override { return disabled; }
    Ref<GameZone> GetGameZone() const override { return gameZone; }

protected:
    /// Whether a hit gets through and there is something left to make.
    bool CanWorkOn(PopResource popResource);
    bool HasGoal() const;
    /// Whether it is to close now that it was told of its limit.
    bool MustClose(bool force) const { return force || (IsVisible() && !CanSpawn()); }

    /// The hits of one round of production.
    int defaultLives = 1;
    bool disabled = false;

private:
    Ref<GameZone> gameZone;
};
