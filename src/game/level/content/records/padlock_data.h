#pragma once

#include "game/level/content/records/chain_records.h"

class GameZone;

NAMED_ENUM(PadlockType, Default, Itemlock);

/// A padlock or an item lock, with the chains that it holds.
struct PadlockData {
    PadlockData() = default;
    /// Records the lock's place with its world scale.
    PadlockData(PadlockType padlockType, Ref<GameZone> gameZone, std::vector<GameUnitPack> gameUnitPacks,
                std::vector<ChainObjectData> chainObjectDatas, const AnyNode& lock)
        : padlockType(padlockType), gameZone(std::move(gameZone)), gameUnitPacks(std::move(gameUnitPacks)),
          chainObjectDatas(std::move(chainObjectDatas)), serializedTransform(lock) {}

    void Describe(Fields& fields);

    PadlockType padlockType = PadlockType::Default;
    Ref<GameZone> gameZone;
    /// Only the first counts.
    std::vector<GameUnitPack> gameUnitPacks;
    std::vector<ChainObjectData> chainObjectDatas;
    SerializedTransform2D serializedTransform;
};
