#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace baker {

constexpr int MAX_PAGE_SIDE = 2048;
/// The most that a page of several sprites reaches. A page is decoded whole while the card takes it, beside the card's
/// own copy, so a smaller one costs less memory on its way; and a screen that draws a few sprites of an area loads
/// only the small pages that they lie on, rather than a large page for each.
constexpr int SHARED_PAGE_SIDE = 512;
/// For an area of which every level draws some sprites from every page however small they are: on small pages, which
/// of them a level needs would change from level to level, and each level would load some anew.
constexpr int LARGE_SHARED_PAGE_SIDE = 1024;

/// Sprites lie on a grid of this many texels, with as many around each: one texel at the second mip level.
constexpr int PADDING = 4;

struct Placement {
    /// The index among the packed sizes.
    size_t sprite;
    /// The sprite's top left texel.
    glm::ivec2 position;
};

struct PageLayout {
    glm::ivec2 size;
    std::vector<Placement> placements;
};

/// Spreads rectangles over pages of up to `sharedSide` texels, each trimmed to what it uses. A very large one gets a
/// page of exactly its own size.
std::vector<PageLayout> Pack(const std::vector<glm::ivec2>& sizes, int sharedSide = SHARED_PAGE_SIDE);

/// The room that a sprite takes on a shared page, its padding included.
glm::ivec2 PaddedSize(glm::ivec2 size);

} // namespace baker
