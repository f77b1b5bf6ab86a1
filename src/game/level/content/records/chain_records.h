#pragma once

#include "engine/core/named_enum.h"
#include "game/level/content/records/static_object.h"

NAMED_ENUM(ChainType, Default, Impervious, Dots);

namespace LevelEditor {
class ChainObject;
}

/// One piece of a chain.
struct ChainPartData {
    ChainPartData() = default;
    /// Only a piece that carries a unit can be a pivot.
    ChainPartData(float along, bool isKinematic, bool isPivot, std::optional<StaticObjectData> unit = std::nullopt)
        : along(along), isKinematic(isKinematic), isPivot(isPivot && unit.has_value()),
          staticObjectData(std::move(unit)) {}

    void Describe(Fields& fields);

    /// Where the piece is, from 0 at the first end to 1 at the last.
    float along = 0;
    bool isKinematic = false;
    /// The chain hangs from this piece's unit, and breaks when all such units have popped.
    bool isPivot = false;
    /// The unit that rides on the piece.
    std::optional<StaticObjectData> staticObjectData;
};

struct ChainObjectData {
    ChainObjectData() = default;
    /// A plain chain between the authored chain's two ends, without parts.
    explicit ChainObjectData(const LevelEditor::ChainObject& chain);
    ChainObjectData(ChainType chainType, const AnyNode& first, const AnyNode& last,
                    std::vector<ChainPartData> chainPartDatas);

    void Describe(Fields& fields);

    ChainType chainType = ChainType::Default;
    Vec2 firstPosition{0};
    Vec2 lastPosition{0};
    /// The pieces that are more than a plain link. How many links there are follows from their picture.
    std::vector<ChainPartData> chainPartDatas;
};

/// The two ends of a chain while it is authored.
struct ChainData {
    ChainData(const AnyNode& first, const AnyNode& last)
        : firstPosition(first->Position()), lastPosition(last->Position()) {}

    Vec2 firstPosition;
    Vec2 lastPosition;
};
