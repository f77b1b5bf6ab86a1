#pragma once

#include "engine/core/fields.h"
#include "engine/scene/node.h"

/// Where a record's object stands in the world.
struct SerializedTransform2D {
    SerializedTransform2D() = default;
    explicit SerializedTransform2D(const AnyNode& node, bool useLocalScale = false);

    void Describe(Fields& fields);

    Vec2 GetPosition() const { return position; }
    /// Sets a node's world position and rotation, and its local scale.
    void Place(const AnyNode& node) const;

    Vec2 position{0};
    float rotation = 0;
    Vec2 scale{1};
};
