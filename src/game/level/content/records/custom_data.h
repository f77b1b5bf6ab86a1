#pragma once

#include "game/level/content/records/serialized_transform.h"

// The records that a placed unit is handed as JSON, in its `customData`.

struct CannonData {
    CannonData() = default;
    explicit CannonData(const AnyNode& cannon);

    void Describe(Fields& fields);

    /// The first places the cannon's body.
    std::vector<SerializedTransform2D> childObjectsTransforms;
};

/// The lives of a crusher or a super crusher.
struct CrusherData {
    CrusherData() = default;
    explicit CrusherData(int rawMaterialAmount) : rawMaterialAmount(rawMaterialAmount) {}

    void Describe(Fields& fields);

    int rawMaterialAmount = 0;
};

/// The lives of a can toss.
struct CustomLiveData {
    CustomLiveData() = default;
    explicit CustomLiveData(int customLive) : customLive(customLive) {}

    void Describe(Fields& fields);

    int customLive = 0;
};

/// The course of an ivy.
struct LinkedUnitData {
    LinkedUnitData() = default;
    /// From an authored ivy: `pieceCount` without its ends, and whether the last end is held in place.
    LinkedUnitData(const AnyNode& first, const AnyNode& last, int pieceCount);

    void Describe(Fields& fields);

    Vec2 firstPosition{0};
    Vec2 lastPosition{0};
    bool isLastPieceKinematic = false;
    /// With both ends. An estimate, as the number of pieces follows from their picture.
    int pieceCount = 0;
};
