#pragma once

#include "engine/assets/prefab.h"
#include "game/level/content/records/chain_records.h"

namespace LevelEditor {

class Padlock;
class StaticObject;

/// A chain of separate pieces while a level is authored. Its record comes from its ends and its pieces' parts.
class ChainObject : public Component {
public:
    void Describe(Fields& fields) override;

    /// The record of the whole chain, with a part for each piece.
    ChainObjectData ToData() const;

    ChainType chainType = ChainType::Default;
    std::vector<Ref<Padlock>> padlocks;
    Ref<Node> firstObject;
    Ref<Node> lastObject;
    Ref<Node> pivotObject;
    Ref<Node> chainsParentTransform;
    Vec2 pivotObjectCachedPosition{0};
    Prefab chainPiece;
    float chainSizeX = 0;
    /// From the first end to the last, ends included.
    std::vector<Ref<Node>> pieces;
};

/// One piece of an authored chain: whether it is held, and what rides on it.
class ChainPart : public Component {
public:
    void Describe(Fields& fields) override;

    void SetProperties(bool kinematic, bool pivot) {
        isKinematic = kinematic;
        isPivot = pivot;
    }

    Ref<ChainObject> mainChainObject;
    bool lastNode = false;
    bool isKinematic = false;
    /// The chain hangs from the unit that rides here.
    bool isPivot = false;
    int index = 0;
    Ref<StaticObject> staticObject;
};

} // namespace LevelEditor
