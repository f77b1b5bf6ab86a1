#pragma once

#include "engine/core/ref.h"

class LevelDynamicUnitSpawner;
class LevelLimitedUnitSpawner;
class UnitSpawner;

// NOT BUILT YET
/// Makes a level harder for a player whose streak has lasted long.
class WinStreakBreaker {
public:
    WinStreakBreaker(Ref<UnitSpawner> unitSpawner, std::shared_ptr<LevelDynamicUnitSpawner> dynamicSpawner,
                     std::shared_ptr<LevelLimitedUnitSpawner> limitedSpawner) {}

    static bool IsReadyToStart() { return false; }
    void Manipulate() {}
};
