#pragma once

#include "engine/particles/particle_simulation.h"
#include "engine/render/renderer.h"

/// Plays and draws a particle effect. An effect of several layers is a tree of nodes with one system each, which its
/// root starts and stops. Particles are first born late in the frame, so settings that are changed right after `Play`
/// still apply to them. A system that goes inactive loses its particles.
class ParticleSystem : public Renderer {
public:
    void Describe(Fields& fields) override;

    ParticleSettings& Settings() { return settings; }
    const ParticleSettings& Settings() const { return settings; }

    /// Starts emitting, or goes on after a pause. A system that is emitting already is left as it is.
    void Play(bool withChildren = true);
    /// Ends the emission; the particles live out their lives.
    void Stop(bool withChildren = true);
    /// Freezes the particles where they are.
    void Pause(bool withChildren = true);
    /// Removes the living particles.
    void Clear(bool withChildren = true);

    /// From `Play` until `Stop`, `Pause`, or the death of the last particle of this system and those below it.
    bool IsPlaying() const { return state == State::Playing && !isPaused; }
    std::span<const Particle> Particles() const { return simulation.Particles(); }

    Rect Bounds() const override;
    void Paint(Painter& painter) override;

    /// Raised by the stop action `Callback`.
    Signal<> OnStopped;

protected:
    /// A system without a sorting layer takes that of the system above it, and counts its order from there.
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    enum class State { Idle, Playing, DyingOut };

    /// Runs an operation, without children, on the active systems below this one.
    void PassDown(void (ParticleSystem::*operation)(bool));
    bool HasWork() const;
    bool HasWorkBelow() const;
    void RunStopAction();
    Affine ParticlesToWorld() const;

    ParticleSettings settings;
    ParticleSimulation simulation;
    State state = State::Idle;
    bool isPaused = false;
};
