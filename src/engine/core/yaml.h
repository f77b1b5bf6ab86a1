#pragma once

#include "engine/core/value.h"

namespace Yaml {

/// The first document of a text. Throws `ValueError`, also for a key that a map has twice.
Value Parse(std::string_view text, std::string_view fileName);

} // namespace Yaml
