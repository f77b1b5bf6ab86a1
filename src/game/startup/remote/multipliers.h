#pragma once

#include "engine/core/per_run.h"

/// What the remote configuration scales the starting gold and the free rewards by.
namespace Multipliers {

inline constexpr float DEFAULT_STARTING_HC = 1;
inline constexpr float DEFAULT_FREE_HC_SOURCES = 0.5f;
inline constexpr float DEFAULT_FREE_SC_SOURCES = 2;

inline PerRun<float> startingHCMultiplier{DEFAULT_STARTING_HC};
inline PerRun<float> freeHCSourcesMultiplier{DEFAULT_FREE_HC_SOURCES};
inline PerRun<float> freeSCSourcesMultiplier{DEFAULT_FREE_SC_SOURCES};

} // namespace Multipliers
