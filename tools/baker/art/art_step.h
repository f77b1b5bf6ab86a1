#pragma once

#include "baker/bakery.h"

namespace baker {

/// Bakes the SVG files under art/ into the pages under atlas/ and their index, sprites.json. The sprites of each
/// top-level folder share pages. The conventions are in docs/content.md.
void BakeArt(const Bakery& bakery);

} // namespace baker
