#pragma once

#include "engine/particles/particle_settings.h"

#include <span>

struct Particle {
    /// From 0 at birth to 1 at death.
    float Progress() const { return age / life; }

    /// In the node's space, or in the world for a world-space effect.
    Vec2 position{0};
    Vec2 velocity{0};
    /// What one unit of the settings measures in that space.
    float unit = 1;
    float age = 0;
    float life = 0;
    float size = 0;
    float rotation = 0;
    float spin = 0;
    /// From 0 to 1: keeps particles from fluttering and swaying in step.
    float phase = 0;
    Color color;
    int sprite = 0;
};

/// Where the effect's node is in the world.
struct EmitterPose {
    /// The larger of the two scales.
    float Unit() const;

    Affine toWorld;
    float rotation = 0;
};

/// The particles of one effect and the clock that emits them. It draws on a random stream that only effects use.
class ParticleSimulation {
public:
    /// Rewinds the clock. Living particles stay, and new ones come with the next `Advance`.
    void StartEmitting(const ParticleSettings& settings);
    void StopEmitting() { isEmitting = false; }
    void Clear() { particles.clear(); }
    void Advance(const ParticleSettings& settings, const EmitterPose& pose, float seconds);

    bool IsEmitting() const { return isEmitting; }
    /// Oldest first.
    std::span<const Particle> Particles() const { return particles; }

private:
    void Step(const ParticleSettings& settings, const EmitterPose& pose, float seconds);
    void Move(const ParticleSettings& settings, const EmitterPose& pose, float seconds);
    void EmitDue(const ParticleSettings& settings, const EmitterPose& pose, float seconds);
    void EmitBursts(const ParticleSettings& settings, const EmitterPose& pose, float from, float to);
    void EmitTogether(const ParticleSettings& settings, const EmitterPose& pose, int count);
    void EmitStream(const ParticleSettings& settings, const EmitterPose& pose, float seconds);
    /// `aim` picks the direction from its range, from 0 to 1.
    void Emit(const ParticleSettings& settings, const EmitterPose& pose, float aim);

    std::vector<Particle> particles;
    bool isEmitting = false;
    /// Seconds into the current cycle; negative during the delay.
    float time = 0;
    /// The part of a particle that the rates have earned and not yet emitted.
    float owed = 0;
    /// Where the emitter was at the last step; nothing before the first.
    std::optional<Vec2> lastOrigin;
};
