/*
 * Fits two straps to a piece's collider and attaches them to the piece's node. Both take the
 * picture's own width, and each gets its length from one side of the collider.
 */
#include "game/level/pieces/locks/kinematic_pin.h"

#include "game/level/pieces/unit.h"

namespace {

constexpr float OVERHANG = 0.025f;

// The overhang is added once to the whole length, so a side of 1.2 gives a strap of 1.225.
void Stretch(SpriteRenderer& strap, const Sprite& sprite, float length) {
    strap.SetSprite(sprite);
    strap.SetSize({sprite.WorldSize().x, length + OVERHANG});
}

} // namespace

REGISTER_TYPE(KinematicPin);

void KinematicPin::Describe(Fields& fields) {
    fields.Required("vertical", vertical);
    fields.Required("horizontal", horizontal);
}

void KinematicPin::Initialize(const Sprite& sprite, Unit& unit) {
    const Vec2 extents = unit.GetColliderExtents();
    Stretch(*horizontal, sprite, extents.x);
    Stretch(*vertical, sprite, extents.y);
    SetSortingLayer(SortingLayers::IdOf("Unit"));
    node->SetParent(unit.node, false);
    // Cleared after the change of parent, so that nothing remains of an earlier place, turn or
    // scale.
    node->SetLocalPosition({});
    node->SetLocalRotation(0);
    node->SetLocalScale(1);
}

void KinematicPin::SetSortingLayer(int targetSortingLayerID) {
    vertical->SetSortingLayerId(targetSortingLayerID);
    horizontal->SetSortingLayerId(targetSortingLayerID);
}
