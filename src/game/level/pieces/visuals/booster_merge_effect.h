#pragma once

#include "engine/physics/collider.h"
#include "game/level/pieces/unit_identity.h"

class Rocket;

/// The glow that travels while two rockets merge. It is solid, and so makes room for the booster that they become.
class BoosterMergeEffect : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const Ref<Rocket>& rocketToFollow, const Ref<Rocket>& rocketToMerge, Vec2 mergePosition,
                    float duration);
    void SetSize(BoosterSize size);
    const Ref<Collider>& GetCollider() const { return collider; }

private:
    Ref<Collider> collider;
};
