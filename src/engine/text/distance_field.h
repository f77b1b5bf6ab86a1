#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <span>

/// How many texels a field reaches to each side of an outline. The shader's FIELD_SLOPE follows it.
inline constexpr int FIELD_SPREAD = 14;

/// A piece of a closed outline, in texels, y up.
struct FieldEdge {
    Vec2 from;
    Vec2 to;
};

/// Writes each texel's distance from the edges: 255 deep inside, 128 on the outline and 0 far outside. The bottom row
/// comes first, and rows lie `stride` bytes apart.
void DrawDistanceField(std::span<const FieldEdge> edges, glm::ivec2 size, std::uint8_t* target, int stride);
