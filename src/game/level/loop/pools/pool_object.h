#pragma once

#include "engine/scene/component.h"
#include "game/level/loop/pools/object_type.h"

/// Marks an object as belonging to a pool, which adds it. An effect that stops with `Callback` gives itself back.
class PoolObject : public Component {
public:
    ObjectType GetObjectType() const { return objectType; }
    /// Whether it lies in its pool.
    bool IsFree() const { return isFree; }

protected:
    void Awake() override;

private:
    friend class ObjectPoolController;

    ObjectType objectType = ObjectType::Bubble;
    bool isFree = false;
};
