#pragma once

#include "engine/animation/tween.h"
#include "engine/particles/particle_system.h"

class WaterSystemBallCleaner;

/// The surface of a watery level. Its waves are tiled strips that scroll, and race for a moment when the water rises.
class Water2D : public Component {
public:
    struct Wave {
        void Describe(Fields& fields);

        Ref<Node> strip;
        /// The width of one tile, and how many of them pass in a second at rest; negative is to the left.
        float length = 1;
        float speed = 1;
    };

    void Describe(Fields& fields) override;

    void Reset();
    void MakeWave();

    Ref<WaterSystemBallCleaner> cleaner;
    float waveSpeed = 1;
    /// The phase of the waves.
    float value = 0;

private:
    void Update() override;

    std::vector<Wave> waves;
    Ref<ParticleSystem> bubblesParticle;
    Tween waveTween;
};
