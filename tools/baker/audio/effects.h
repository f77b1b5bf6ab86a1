#pragma once

#include "baker/audio/recipes.h"
#include "baker/bakery.h"

namespace baker {

/// Synthesises a sound effect, unless the cache has it, and returns the cached WAV file.
Path BakeEffect(const Bakery& bakery, const Recipe& recipe);

} // namespace baker
