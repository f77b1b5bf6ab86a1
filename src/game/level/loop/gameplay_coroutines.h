#pragma once

#include "game/foundation/singleton.h"

/// The routines that must not outlive a scene, although their owners do.
class GameplayCoroutines : public Singleton<GameplayCoroutines> {
public:
    /// Keeps a routine that has just been started, until it ends.
    Routine StartCoroutine(Routine routine);
    void StopAll();

private:
    std::vector<Routine> activeCoroutines;
};
