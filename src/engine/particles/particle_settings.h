#pragma once

#include "engine/particles/particle_values.h"
#include "engine/render/sprite.h"

#include <array>

/// Particles that are born together. In assets a bare number is the count.
struct ParticleBurst {
    void Describe(Fields& fields);

    int count = 0;
    float time = 0;
    int cycles = 1;
    float interval = 0.1f;
};

DECLARE_CODEC(ParticleBurst);

/// What an effect does once it and the effects below it have no particles left and emit no more.
NAMED_ENUM(ParticleStopAction, None, Disable, Destroy, Callback);

/// All that an effect is made of. Lengths are in the units of its node, angles in degrees and times in seconds. Code
/// may change anything at any time; what a particle drew at birth stays.
struct ParticleSettings {
    using Triangle = std::array<Vec2, 3>;

    void Describe(Fields& fields);

    /// The length of one cycle of emission.
    float CycleSeconds() const;
    /// Gives new particles one colour, or each a random blend of two.
    void SetStartColor(Color color) { SetStartColor(color, color); }
    void SetStartColor(Color from, Color to);

    bool playOnEnable = true;
    bool loop = false;
    /// Starts as if it had been running for a lifetime.
    bool prewarm = false;
    float delay = 0;
    /// 0 stands for "until the last burst", or for one second when there is a loop or a rate.
    float duration = 0;
    float simulationSpeed = 1;
    bool unscaledTime = false;
    /// Leaves particles behind when the node moves, turns or shrinks.
    bool worldSpace = false;
    ParticleStopAction stopAction = ParticleStopAction::None;

    /// While off, the effect keeps playing and nothing is born.
    bool emit = true;
    std::vector<ParticleBurst> bursts;
    /// Particles a second, and for each world unit that the node travels.
    FloatRange rate;
    float rateOverDistance = 0;
    int maxParticles = 256;

    /// The place of birth is the sum of a point in the disc (or on its ring), one in the box and one in the mesh.
    float radius = 0;
    bool ring = false;
    Vec2 box{0};
    std::vector<Triangle> mesh;
    Vec2 shapeScale{1};
    Vec2 shapeOffset{0};

    /// Where a particle heads, and on which side of the disc it is born: 0 is right and 90 up.
    FloatRange direction{0, 360};
    FloatRange speed;
    FloatRange life{1};
    /// The longer side of the sprite.
    FloatRange size{0.3f};
    FloatRange rotation;
    /// Degrees a second.
    FloatRange spin;
    /// Downwards in the world, in units a second squared.
    float gravity = 0;
    /// Speed falls to a third in 1 / `drag` seconds.
    float drag = 0;

    /// Each particle takes one sprite and one colour, at random unless a `variant` gives the index in both lists.
    std::vector<Sprite> sprites;
    std::vector<Color> colors;
    int variant = -1;
    /// Takes any colour along the list instead.
    bool blendColors = false;
    /// Plays the sprites in order over each particle's life instead.
    bool flipbook = false;

    /// Factors, as evenly spaced keys from birth to death.
    std::vector<float> sizeOverLife;
    std::vector<float> alphaOverLife;
    std::vector<Color> colorOverLife;
    /// Turns the sprite's right side into the direction of flight; `rotation` is added to that.
    bool alignToVelocity = false;
    /// Turns a second about the sprite's own axis, as falling paper does.
    float flutter = 0;
    /// How far a particle swings to either side of its path.
    float sway = 0;
};
