/*
 * Turns each kind of outline into the pieces the simulation collides with. A setter checks its
 * numbers, stores them and calls Reshape; AddShapes then produces the pieces under the transform
 * it is given. Outlines made of points are cut once in their own space, and later calls only
 * transform the kept pieces.
 */
#include "engine/physics/colliders.h"

#include "engine/core/fields.h"
#include "engine/physics/numbers.h"

REGISTER_TYPE(CircleCollider);
REGISTER_TYPE(BoxCollider);
REGISTER_TYPE(CapsuleCollider);
REGISTER_TYPE(PolygonCollider);
REGISTER_TYPE(EdgeCollider);

void CircleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius);
}

void CircleCollider::SetRadius(float value) {
    radius = Simulable(value);
    Reshape();
}

void CircleCollider::AddShapes(const Affine& transform, std::vector<Shape>& shapes) const {
    const float scale = std::max(Length(transform.xAxis), Length(transform.yAxis));
    shapes.push_back(Shape::Circle(transform.origin, radius * scale));
}

void SizedCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("size", size);
}

void SizedCollider::SetSize(Vec2 value) {
    size = Simulable(value);
    Reshape();
}

void BoxCollider::AddShapes(const Affine& transform, std::vector<Shape>& shapes) const {
    shapes.push_back(Shape::Box({}, Size()).Transformed(transform));
}

void CapsuleCollider::AddShapes(const Affine& transform, std::vector<Shape>& shapes) const {
    Vec2 along = transform.xAxis * Size().x;
    Vec2 across = transform.yAxis * Size().y;
    // The longer side after scaling is the one that gets the round ends. Size (1, 3) at scale 1
    // gives a radius of 0.5 and toEnd (0, 1): circles at y 1 and -1, and a box 2 long between
    // them, 3 in all.
    if (Length(along) < Length(across)) {
        std::swap(along, across);
    }
    const float radius = Length(across) / 2;
    const Vec2 toEnd = along / 2.0f - Normalized(along) * radius;
    shapes.push_back(Shape::Circle(transform.origin + toEnd, radius));
    shapes.push_back(Shape::Circle(transform.origin - toEnd, radius));
    shapes.push_back(Shape::Box({}, Vec2(1)).Transformed({toEnd * 2.0f, across, transform.origin}));
}

void PointsCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("points", points);
}

void PointsCollider::SetPoints(std::vector<Vec2> value) {
    // Throws before anything is stored, so a bad point leaves the old outline whole.
    std::ranges::for_each(value, Simulable<Vec2>);
    points = std::move(value);
    pieces.clear();
    Reshape();
}

void PointsCollider::AddShapes(const Affine& transform, std::vector<Shape>& shapes) const {
    if (pieces.empty()) {
        pieces = Cut();
    }
    for (const Shape& piece : pieces) {
        shapes.push_back(piece.Transformed(transform));
    }
}

std::vector<Shape> EdgeCollider::Cut() const {
    std::vector<Shape> segments;
    // Starts at 1, so fewer than two points give no segment. Three points give two, and the last
    // is not joined to the first.
    for (std::size_t index = 1; index < Points().size(); ++index) {
        segments.push_back(Shape::Segment(Points()[index - 1], Points()[index]));
    }
    return segments;
}
