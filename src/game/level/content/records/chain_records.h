#pragma once

#include "engine/core/named_enum.h"
#include "game/level/content/records/static_object.h"

NAMED_ENUM(ChainType, Default, Impervious, Dots);

/// One piece of a chain.
struct ChainPartData {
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
    void Describe(Fields& fields);

    ChainType chainType = ChainType::Default;
    Vec2 firstPosition{0};
    Vec2 lastPosition{0};
    /// The pieces that are more than a plain link. How many links there are follows from their picture.
    std::vector<ChainPartData> chainPartDatas;
};
