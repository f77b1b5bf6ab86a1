/*
 * Treats a rope of separate pieces as one block: its position, visibility and body types are
 * worked out from the list of pieces, which a derived class fills. An empty list means that the
 * rope is not laid.
 */
#include "game/level/pieces/blocks/linked_unit.h"

#include "engine/physics/physics.h"
#include "game/level/pieces/level_layers.h"

void LinkedUnit::Describe(Fields& fields) {
    Block::Describe(fields);
    fields.Required("firstPiece", firstPiece);
    fields.Required("lastPiece", lastPiece);
}

std::span<const Ref<LinkedUnitPiece>> LinkedUnit::Links() const {
    const std::span<const Ref<LinkedUnitPiece>> all(pieces);
    // A laid rope holds both anchors, so six pieces give the four links between them.
    return all.empty() ? all : all.subspan(1, all.size() - 2);
}

Vec2 LinkedUnit::OriginPosition() const {
    if (pieces.empty()) {
        return node->Position();
    }
    const size_t count = pieces.size();
    // An odd count takes the same piece twice (5 gives indices 2 and 2), and an even one the two
    // middle pieces (6 gives 2 and 3).
    const Vec2 middle = (pieces[(count - 1) / 2]->node->Position() + pieces[count / 2]->node->Position()) / 2.0f;
    if (Physics::OverlapPoint(middle, LevelMasks::Get().foregroundLayer).empty()) {
        return middle;
    }
    const auto shown = std::ranges::find_if(pieces, [](const auto& piece) { return piece->IsRendering(true); });
    return (shown == pieces.end() ? node : (*shown)->node)->Position();
}

bool LinkedUnit::IsVisible() const {
    return std::ranges::any_of(pieces, [](const auto& piece) { return piece->spriteRenderer->IsVisible(); });
}

void LinkedUnit::SetRigidbodyState(bool isActive) {
    for (const Ref<LinkedUnitPiece>& piece : pieces) {
        const bool isHeld = piece == firstPiece || (piece == lastPiece && isLastPieceKinematic);
        const BodyType activeType = isHeld ? BodyType::Kinematic : BodyType::Dynamic;
        piece->linkedUnitRigidbody->SetType(isActive ? activeType : BodyType::Static);
    }
}

Ref<LinkedUnitPiece> LinkedUnit::GetNearestPiece(Vec2 targetPosition) const {
    Ref<LinkedUnitPiece> nearest;
    for (const Ref<LinkedUnitPiece>& piece : pieces) {
        // Stops at the first piece that is no nearer than the last: distances of 5, 3, 4 and 1
        // give the piece at 3.
        if (nearest &&
            Distance(piece->node->Position(), targetPosition) >= Distance(nearest->node->Position(), targetPosition)) {
            break;
        }
        nearest = piece;
    }
    return nearest;
}
