#pragma once

#include "engine/core/value.h"

/// Spells out catalog entries that stand for several. `colors` (a list, or `all`) and `lives` (a list) are taken out
/// of an entry, which is then repeated for each, with "$color" and "$lives" in its texts filled in.
std::vector<Value> ExpandVariants(const std::vector<Value>& entries);
