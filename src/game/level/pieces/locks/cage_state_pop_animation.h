#pragma once

#include "engine/particles/particle_system.h"

/// The burst of a cage, with more fragments and sparks for a larger one.
class CageStatePopAnimation : public Component {
public:
    void Describe(Fields& fields) override;

    void PlayPopAnimation(Vec2 extents);

private:
    Ref<ParticleSystem> pieces;
    std::vector<Ref<ParticleSystem>> sparks;
};
