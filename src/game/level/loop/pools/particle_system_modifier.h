#pragma once

#include "engine/particles/particle_system.h"

/// Remembers the settings with which an effect woke, and scales them by a rate. With `modifyChildren` a setter reaches
/// the modifiers below this one too.
class ParticleSystemModifier : public Component {
public:
    void Describe(Fields& fields) override;

    void SetStartSpeed(float rate, bool modifyChildren);
    void SetStartSizeRate(float rate, bool modifyChildren);
    void SetParticleLocalScale(float scale, bool modifyChildren);
    void SetShapeRadiusRate(float rate, bool modifyChildren);
    void SetMaxParticleCountRate(float rate);
    void SetParticleBurstCountRate(float rate, bool modifyChildren) {
        SetParticleBurstCount(rate, 1, 1, modifyChildren);
    }
    /// The coefficients further scale the most particles of this effect and of those below it.
    void SetParticleBurstCount(float rate, float parentCoeff, float childCoeff, bool modifyChildren);
    /// Draws the effect over the interface in a level, and on the default layer elsewhere.
    void CheckSortingLayer();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::vector<Ref<ParticleSystemModifier>> Reached(bool withChildren);

    Ref<ParticleSystem> particle;
    bool checkSortingLayerOnEnable = false;
    ParticleSettings defaults;
};
