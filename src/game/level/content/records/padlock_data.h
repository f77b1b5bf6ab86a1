#pragma once

#include "game/level/content/records/chain_records.h"

class GameZone;

NAMED_ENUM(PadlockType, Default, Itemlock);

/// A padlock or an item lock, with the chains that it holds.
struct PadlockData {
    void Describe(Fields& fields);

    PadlockType padlockType = PadlockType::Default;
    Ref<GameZone> gameZone;
    /// Only the first counts.
    std::vector<GameUnitPack> gameUnitPacks;
    std::vector<ChainObjectData> chainObjectDatas;
    SerializedTransform2D serializedTransform;
};
