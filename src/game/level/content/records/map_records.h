#pragma once

#include "game/level/content/records/serialized_transform.h"
#include "game/level/loop/pools/object_type.h"
#include "game/level/pieces/catalogs/foreground_object_catalog.h"

struct ObstacleData {
    void Describe(Fields& fields);

    /// The name of an `ObjectType`.
    std::string obstacleType;
    SerializedTransform2D serializedTransform2D;
};

struct PropellerData {
    void Describe(Fields& fields);

    /// The name of an `ObjectType`.
    std::string propellerType;
    /// In tens of degrees a second, clockwise; at 0 it turns freely.
    int speed = 0;
    SerializedTransform2D serializedTransform2D;
};

struct ForegroundObjectDetail {
    void Describe(Fields& fields);

    int sortingOrder = 0;
    EnvironmentType environmentType{};
    ForegroundObjectType foregroundObjectType = ForegroundObjectType::Small;
    /// Which of the environment's pictures of that size.
    int foregroundObjectTypeIndex = 0;
};

/// A decoration.
struct ForegroundObjectData {
    void Describe(Fields& fields);

    ObjectType objectType{};
    SerializedTransform2D serializedTransform2D;
    ForegroundObjectDetail foregroundObjectDetail;
};
