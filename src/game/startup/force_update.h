#pragma once

#include "engine/core/per_run.h"

/// Stops the game for good, under a panel that leads to the store, until a newer version is installed.
class ForceUpdate {
public:
    static void OnForceUpdateRequired();
    /// Opens the game's page in the store.
    static void UpdateGame();

    /// Once it is set the command queue is frozen and no scene is entered.
    static inline PerRun<bool> isRequired;
};
