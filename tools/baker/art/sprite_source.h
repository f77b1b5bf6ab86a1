#pragma once

#include <array>

#include <glm/glm.hpp>

#include "baker/art/definitions.h"

namespace baker {

/// One sprite, ready to be drawn. Lengths are in canvas units.
struct SpriteSource {
    std::string name;
    std::string svg;
    glm::dvec2 size;
    glm::ivec2 texels;
    glm::dvec2 pivot;
    /// Left, bottom, right, top.
    std::array<double, 4> border;
    /// The top-level folder whose pages take it, from `data-page`; empty for its own.
    std::string page;
};

/// The sprites of one art file: itself, or its top-level <svg> children if it is a sheet; each once for every tone
/// that it asks for. `name` is the file's path under art/ without the extension.
std::vector<SpriteSource> ReadSprites(const std::string& name, std::string_view content, Definitions definitions);

} // namespace baker
