/*
 * Turns closed outlines into a byte field in two stages. Each edge first lowers the squared
 * distances of the texels near it and leaves a step of 1 or -1 where it crosses a row; a sweep
 * along each row then sums the steps into a winding number, which gives the distance its sign.
 * Edges may come in any order, but an outline left open would spill its winding to the end of the
 * row.
 */
#include "engine/text/distance_field.h"

namespace {

/// The texels whose centres lie between two coordinates.
std::pair<int, int> TexelsBetween(float first, float second, float margin, int count) {
    // Texel i has its centre at i + 0.5, and the range excludes its end. From 2.3 to 4.6 without a
    // margin gives 2 to 5, so texels 2, 3 and 4. Where two edges meet, a centre therefore belongs
    // to just one of them, and no crossing counts twice.
    return {std::max(0, static_cast<int>(std::ceil(std::min(first, second) - margin - 0.5f))),
            std::min(count, static_cast<int>(std::ceil(std::max(first, second) + margin - 0.5f)))};
}

void LowerDistances(const FieldEdge& edge, glm::ivec2 size, float* squaredDistances) {
    const Vec2 along = edge.to - edge.from;
    // The lower bound keeps an edge of no length from dividing by zero; it then counts as a point.
    const float inverseLength = 1 / std::max(glm::dot(along, along), 1e-12f);
    const auto [left, right] = TexelsBetween(edge.from.x, edge.to.x, FIELD_SPREAD, size.x);
    const auto [bottom, top] = TexelsBetween(edge.from.y, edge.to.y, FIELD_SPREAD, size.y);
    for (int row = bottom; row < top; ++row) {
        const float up = row + 0.5f - edge.from.y;
        float* nearest = squaredDistances + row * size.x;
        for (int column = left; column < right; ++column) {
            const float across = column + 0.5f - edge.from.x;
            const float projected = (across * along.x + up * along.y) * inverseLength;
            const float ratio = projected < 0 ? 0 : projected > 1 ? 1 : projected;
            const float offX = across - along.x * ratio;
            const float offY = up - along.y * ratio;
            const float squared = offX * offX + offY * offY;
            nearest[column] = squared < nearest[column] ? squared : nearest[column];
        }
    }
}

/// Notes, in each row that the edge crosses, the texel at which the winding number changes.
void AddCrossings(const FieldEdge& edge, glm::ivec2 size, int* windingSteps) {
    // A level edge gets an empty range, so the InverseLerp below never divides by a height of
    // zero.
    const auto [bottom, top] = TexelsBetween(edge.from.y, edge.to.y, 0, size.y);
    for (int row = bottom; row < top; ++row) {
        const float crossing = Lerp(edge.from.x, edge.to.x, InverseLerp(edge.from.y, edge.to.y, row + 0.5f));
        const int column = Clamp(static_cast<int>(std::ceil(crossing - 0.5f)), 0, size.x - 1);
        windingSteps[row * size.x + column] += edge.to.y > edge.from.y ? 1 : -1;
    }
}

} // namespace

// The first frame waits for its glyphs, so each edge visits only the texels within its reach.
void DrawDistanceField(std::span<const FieldEdge> edges, glm::ivec2 size, std::uint8_t* target, int stride) {
    // A texel that no edge reaches keeps the full spread, which becomes 0 outside and 255 inside:
    // 128 - 127.5 and 128 + 127.5, both cut to whole numbers.
    std::vector<float> squaredDistances(size.x * size.y, FIELD_SPREAD * FIELD_SPREAD);
    std::vector<int> windingSteps(size.x * size.y);
    for (const FieldEdge& edge : edges) {
        LowerDistances(edge, size, squaredDistances.data());
        AddCrossings(edge, size, windingSteps.data());
    }
    for (int row = 0; row < size.y; ++row) {
        int winding = 0;
        for (int column = 0; column < size.x; ++column) {
            winding += windingSteps[row * size.x + column];
            const float distance = std::sqrt(squaredDistances[row * size.x + column]) / FIELD_SPREAD;
            target[row * stride + column] = static_cast<std::uint8_t>(128 + 127.5f * (winding ? distance : -distance));
        }
    }
}
