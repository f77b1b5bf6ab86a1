/*
 * Takes the finger from screen pixels to world space, then into a node's local space.
 */
#include "engine/ui/pointer.h"

#include "engine/render/camera.h"

Vec2 PointerEvent::WorldPosition() const {
    return Camera::ScreenToWorld(position);
}

Vec2 PointerEvent::PositionIn(const AnyNode& node) const {
    return node->InverseTransformPoint(WorldPosition());
}
