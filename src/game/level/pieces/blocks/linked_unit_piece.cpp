/*
 * Fits a rope piece's collider to its sprite, and tests sample points against the foreground layer
 * to tell how much of the piece shows.
 */
#include "game/level/pieces/blocks/linked_unit_piece.h"

#include "engine/core/fields.h"
#include "engine/physics/physics.h"
#include "game/level/pieces/level_layers.h"

REGISTER_TYPE(LinkedUnitPiece);

void LinkedUnitPiece::Describe(Fields& fields) {
    fields.Required("spriteRenderer", spriteRenderer);
    fields.Required("linkedUnitRigidbody", linkedUnitRigidbody);
    fields("hinge", hinge);
    fields("checkPositions", checkPositions);
}

void LinkedUnitPiece::SetSprite(const Sprite& sprite) {
    spriteRenderer->SetSprite(sprite);
    const Ref<CapsuleCollider> capsule = node->Get<CapsuleCollider>();
    capsule->SetSize({capsule->Size().x, sprite.WorldSize().y});
}

bool LinkedUnitPiece::IsRendering(bool isCompletelyRendering) const {
    const auto clearCount = std::ranges::count_if(checkPositions, [this](Vec2 point) {
        return Physics::OverlapPoint(node->TransformPoint(point), LevelMasks::Get().foregroundLayer).empty();
    });
    // With two of three points clear, the strict test fails and the loose one passes. A piece
    // without points passes both, since zero equals zero.
    return clearCount == std::ssize(checkPositions) || (!isCompletelyRendering && clearCount > 0);
}
