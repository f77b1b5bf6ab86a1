/*
 * Turns an authored chain into the record from which a chain is built in play. ToData walks the
 * pieces, reads the ChainPart on each, and asks a riding StaticObject for its own record; the two
 * ends give only their positions. A part's place is kept as a share of the chain's length, so the
 * built chain may have another number of links.
 */
#include "game/level/content/authoring/chain_object.h"

#include "game/level/content/authoring/editor_padlock.h"
#include "game/level/content/authoring/static_object.h"

REGISTER_TYPE(LevelEditor::ChainObject);
REGISTER_TYPE(LevelEditor::ChainPart);

// Takes the two positions alone; the type and the parts stay as the record has them by default.
ChainObjectData::ChainObjectData(const LevelEditor::ChainObject& chain)
    : firstPosition(chain.firstObject->Position()), lastPosition(chain.lastObject->Position()) {}

ChainObjectData::ChainObjectData(ChainType chainType, const AnyNode& first, const AnyNode& last,
                                 std::vector<ChainPartData> chainPartDatas)
    : chainType(chainType), firstPosition(first->Position()), lastPosition(last->Position()),
      chainPartDatas(std::move(chainPartDatas)) {}

namespace LevelEditor {

void ChainObject::Describe(Fields& fields) {
    fields("chainType", chainType);
    fields("padlocks", padlocks);
    fields.Required("firstObject", firstObject);
    fields.Required("lastObject", lastObject);
    fields("pivotObject", pivotObject);
    fields("chainsParentTransform", chainsParentTransform);
    fields("pivotObjectCachedPosition", pivotObjectCachedPosition);
    fields("chainPiece", chainPiece);
    fields("chainSizeX", chainSizeX);
    fields("pieces", pieces);
}

ChainObjectData ChainObject::ToData() const {
    std::vector<ChainPartData> parts;
    // At least 1, so that a chain of one piece does not divide by zero. With five pieces it is 4,
    // and index 1 gives 0.25.
    const float lastIndex = static_cast<float>(std::max<std::size_t>(pieces.size(), 2) - 1);
    for (const Ref<Node>& piece : pieces) {
        // The part is used unchecked, so each piece must carry one.
        const Ref<ChainPart> part = piece->Get<ChainPart>();
        std::optional<StaticObjectData> rider;
        if (part->staticObject) {
            rider = part->staticObject->ToData();
        }
        parts.emplace_back(static_cast<float>(part->index) / lastIndex, part->isKinematic, part->isPivot,
                           std::move(rider));
    }
    return {chainType, firstObject, lastObject, std::move(parts)};
}

void ChainPart::Describe(Fields& fields) {
    fields("mainChainObject", mainChainObject);
    fields("lastNode", lastNode);
    fields("isKinematic", isKinematic);
    fields("isPivot", isPivot);
    fields("index", index);
    fields("staticObject", staticObject);
}

} // namespace LevelEditor
