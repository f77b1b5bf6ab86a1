#pragma once

#include "engine/core/math.h"

/// The game's colours by name, from assets/config/palette.yaml.
namespace Palette {

/// Takes a name, or a colour that starts with "#".
std::optional<Color> Find(std::string_view name);
/// Throws where `Find` gives nothing.
Color Get(std::string_view name);

} // namespace Palette
