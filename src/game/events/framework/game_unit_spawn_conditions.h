#pragma once

#include "game/foundation/catalog.h"

namespace InGameEvents {

/// The chance, in percent, up to a level index.
struct InGameEventSpawnChance {
    void Describe(Fields& fields);

    int level = 0;
    int chance = 0;
};

/// Decides, draw by draw, whether an event's piece joins a level. The chance grows with each failed draw.
class GameUnitSpawnConditions : public SingletonScriptableObject<GameUnitSpawnConditions> {
public:
    void Describe(Fields& fields) override;

    bool ReadyToSpawnObject();
    /// For the player's level; the last row holds for all later ones.
    float GetSpawnChance() const;
    void ResetSpawnConditions();

    /// True on an event's working copy; the asset itself never changes.
    bool isModifiable = false;
    /// For one level.
    int spawnableGameUnitLimit = 0;
    int spawnedGameUnitCount = 0;
    /// By rising level.
    std::vector<InGameEventSpawnChance> spawnChances;
    int spawnChanceForPerAttempt = 0;
    /// The failed draws since the last success.
    int spawnAttemptCount = 0;
};

} // namespace InGameEvents
