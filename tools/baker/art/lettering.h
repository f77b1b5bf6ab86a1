#pragma once

#include "baker/art/xml.h"

namespace baker {

/// Makes the game's font the default of a sprite, and turns each <text> that is one emoji into its picture: the SVG
/// library draws glyphs as outlines, which the colour font does not have.
void PrepareLettering(Element& sprite);

} // namespace baker
