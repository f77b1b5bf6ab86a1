#pragma once

#include "baker/bakery.h"

namespace baker {

/// Plays a tune in ABC notation into a seamless loop, unless the cache has it, and returns the cached WAV file.
Path BakeMusic(const Bakery& bakery, const Path& score);

} // namespace baker
