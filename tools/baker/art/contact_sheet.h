#pragma once

#include "baker/files.h"

namespace baker {

/// Draws the baked sprites whose names start with `prefix` into one PNG: each with its name and size, and once more
/// as small as a piece is on a small screen. Sliced sprites are shown stretched. Throws if there are none.
void DrawContactSheet(const Path& baked, std::string_view prefix, const Path& png);

} // namespace baker
