#pragma once

#include "engine/render/renderer.h"

/// A ribbon along the way that its node has lately taken through the world. It starts afresh whenever it is enabled.
class TrailRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;

    /// Forgets the way so far, so that a jump of the node leaves no streak.
    void Clear() { points.clear(); }
    /// How long a point of the way stays.
    float Seconds() const { return seconds; }

    Rect Bounds() const override;
    void Paint(Painter& painter) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Point {
        Vec2 position{0};
        float age = 0;
    };

    void DropOldPoints();
    /// The ribbon's right and left edge at a point, `ratio` of the way from the head to the tail.
    std::array<Vertex, 2> EdgesAt(size_t index, float ratio) const;

    /// Stretched along the ribbon, its right side at the head.
    Sprite sprite;
    float seconds = 0.3f;
    /// In world units.
    float width = 0.4f;
    /// Factors, as evenly spaced keys from the head to the tail.
    std::vector<float> widthOverLength{1, 0};
    std::vector<Color> colorOverLength;
    bool unscaledTime = false;

    /// From the tail to the head.
    std::vector<Point> points;
};
