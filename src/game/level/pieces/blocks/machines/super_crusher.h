#pragma once

#include "game/level/pieces/blocks/machines/crusher.h"

/// The crusher that melts an iron girder. Only boosters, TNT and power-ups feed it.
class SuperCrusher : public BarCrusher {
public:
    void Describe(Fields& fields) override;
    void Reset() override;

    /// In degrees: the longer the girder, the less.
    static float ShakeAmplitude(int lives);

private:
    void OnCrushing() override;
    void OnCrushingStopped() override;
    void CoolDown();
    void StopGlowTweens();
    void SetActiveShaking(bool isActive);

    Ref<ParticleSystem> flameParticle;
    Ref<SpriteRenderer> hotIron;
    Ref<SpriteRenderer> hotBack;
};
