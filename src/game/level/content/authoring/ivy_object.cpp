/*
 * Describes the fields of an authored ivy, and fills a LinkedUnitData from its two ends and its
 * piece count.
 */
#include "game/level/content/authoring/ivy_object.h"

#include "game/level/content/records/custom_data.h"

REGISTER_TYPE(LevelEditor::IvyObject);
REGISTER_TYPE(LevelEditor::IvyPart);

namespace {

/// The two ends.
constexpr int ENDS = 2;

} // namespace

// The count passed in leaves out the ends, so 5 pieces are recorded as 7. The last end must carry
// an IvyPart, whose flag is read unchecked; the first end gives only its position.
LinkedUnitData::LinkedUnitData(const AnyNode& first, const AnyNode& last, int pieceCount)
    : firstPosition(first->Position()), lastPosition(last->Position()),
      isLastPieceKinematic(last->Get<LevelEditor::IvyPart>()->isKinematic), pieceCount(pieceCount + ENDS) {}

namespace LevelEditor {

void IvyObject::Describe(Fields& fields) {
    fields.Required("firstObject", firstObject);
    fields.Required("lastObject", lastObject);
    fields("pivotObject", pivotObject);
    fields("piecesParentTransform", piecesParentTransform);
    fields("pivotObjectCachedPosition", pivotObjectCachedPosition);
    fields("piecePrefab", piecePrefab);
    fields("pieces", pieces);
    fields("pieceSprite", pieceSprite);
}

void IvyPart::Describe(Fields& fields) {
    fields("isKinematic", isKinematic);
}

} // namespace LevelEditor
