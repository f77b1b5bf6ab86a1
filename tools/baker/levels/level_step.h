#pragma once

#include "baker/bakery.h"

namespace baker {

/// Derives from each file of assets/levels/ its scene, its entry in the level table, its target difficulty and its
/// shipped remote record, so that the four cannot disagree.
void BakeLevels(const Bakery& bakery);

} // namespace baker
