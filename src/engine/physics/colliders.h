#pragma once

#include "engine/physics/collider.h"

/// Stays round under an uneven scale, of which the larger axis counts.
class CircleCollider : public Collider {
public:
    void Describe(Fields& fields) override;

    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    void AddShapes(const Affine& transform, std::vector<Shape>& shapes) const override;

    float radius = 0.5f;
};

/// The colliders that are given by a width and a height.
class SizedCollider : public Collider {
public:
    void Describe(Fields& fields) override;

    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);

private:
    Vec2 size{1};
};

class BoxCollider : public SizedCollider {
private:
    void AddShapes(const Affine& transform, std::vector<Shape>& shapes) const override;
};

/// A box whose two shorter sides are half circles.
class CapsuleCollider : public SizedCollider {
private:
    void AddShapes(const Affine& transform, std::vector<Shape>& shapes) const override;
};

/// The colliders that are given by a list of points.
class PointsCollider : public Collider {
public:
    void Describe(Fields& fields) override;

    const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> value);

private:
    virtual std::vector<Shape> Cut() const = 0;
    void AddShapes(const Affine& transform, std::vector<Shape>& shapes) const override;

    std::vector<Vec2> points;
    mutable std::vector<Shape> pieces;
};

/// A filled outline, wound either way. It may be concave, and must not cross itself.
class PolygonCollider : public PointsCollider {
private:
    std::vector<Shape> Cut() const override { return Shape::Decompose(Points()); }
};

/// An open line that is solid from both sides, for walls and floors. Two of them do not collide with each other.
class EdgeCollider : public PointsCollider {
private:
    std::vector<Shape> Cut() const override;
};
