#pragma once

#include "engine/core/per_run.h"

// NOT BUILT YET
class ForceUpdate {
public:
    /// Set once a forced update has begun; the command queue is frozen from then on.
    static inline PerRun<bool> isRequired;
};
