#pragma once

#include "engine/assets/prefab.h"
#include "engine/render/sprite.h"

namespace LevelEditor {

/// An ivy while a level is authored: a row of pieces from its first end to its last.
class IvyObject : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Node> firstObject;
    Ref<Node> lastObject;
    Ref<Node> pivotObject;
    Ref<Node> piecesParentTransform;
    Vec2 pivotObjectCachedPosition{0};
    Prefab piecePrefab;
    /// Between the two ends.
    std::vector<Ref<Node>> pieces;

private:
    Sprite pieceSprite;
};

/// One piece of an authored ivy. On the last end it tells whether the ivy hangs loose.
class IvyPart : public Component {
public:
    void Describe(Fields& fields) override;

    /// Held in place.
    bool isKinematic = false;
};

} // namespace LevelEditor
