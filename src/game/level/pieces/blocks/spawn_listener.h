#pragma once

#include "engine/core/ref.h"

class GameZone;
enum class UnitType;

namespace Gameplay::Interfaces {

/// A block that makes other pieces, and closes when the level wants no more of them.
class ISpawnListener {
public:
    virtual ~ISpawnListener() = default;

    virtual bool CanSpawn() const = 0;
    virtual bool Disabled() const = 0;
    virtual Ref<GameZone> GetGameZone() const = 0;
    virtual UnitType SpawnUnitType() const = 0;
    virtual void OnSpawnLimitReached(bool force) = 0;
    virtual void CheckSpawnLimit() = 0;
};

} // namespace Gameplay::Interfaces
