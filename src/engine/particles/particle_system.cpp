/*
 * Plays, draws and ends a particle effect on a node, and passes commands on to the effects below
 * it. Play starts the simulation's clock, LateUpdate advances it, and Paint turns the living
 * particles into quads. Stop ends emission but lets living particles finish. Once neither this
 * effect nor an active one below has work left, the state returns to Idle and the stop action
 * runs.
 */
#include "engine/particles/particle_system.h"

#include "engine/assets/shorthand.h"
#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"

namespace {

constexpr float SWAYS_PER_SECOND = 0.7f;

// Goes depth first and leaves out the parent's own system. An inactive child is skipped with all
// that is below it.
template <class Visit>
void ForEachSystemBelow(const Node& parent, const Visit& visit) {
    for (const std::shared_ptr<Node>& child : parent.ChildList()) {
        if (!child->IsActiveSelf()) {
            continue;
        }
        if (const Ref<ParticleSystem> system = child->Get<ParticleSystem>()) {
            visit(*system.Get());
        }
        ForEachSystemBelow(*child, visit);
    }
}

float Oscillation(const Particle& particle, float turnsPerSecond) {
    return std::cos(2 * PI * (particle.phase + particle.age * turnsPerSecond));
}

const Sprite& SpriteOf(const Particle& particle, const ParticleSettings& settings) {
    static const Sprite PLAIN_SQUARE;
    if (settings.sprites.empty()) {
        return PLAIN_SQUARE;
    }
    const size_t count = settings.sprites.size();
    // Halfway through its life, a particle with 4 flipbook sprites shows index 2.
    const size_t index = settings.flipbook ? static_cast<size_t>(particle.Progress() * count) : particle.sprite;
    // The settings may change while particles live, so a stored index can lie beyond a shortened
    // list. Rounding can also lift a flipbook index to the count.
    return settings.sprites[std::min(index, count - 1)];
}

// The swing is added for drawing only; the stored position keeps to the path, so sway does not
// build up.
Vec2 CenterOf(const Particle& particle, const ParticleSettings& settings) {
    const float swing = settings.sway == 0 ? 0 : settings.sway * Oscillation(particle, SWAYS_PER_SECOND);
    return particle.position + Vec2(swing * particle.unit, 0);
}

float SizeOf(const Particle& particle, const ParticleSettings& settings) {
    return particle.size * particle.unit * SampleKeys(settings.sizeOverLife, particle.Progress(), 1.0f);
}

Quad QuadOf(const Particle& particle, const Sprite& sprite, const ParticleSettings& settings) {
    const Vec2 shape = sprite ? sprite.Size() : Vec2(1);
    // Scales the longer side to the particle's size: a sprite of 2 by 1 at size 0.3 becomes 0.3 by
    // 0.15.
    Vec2 extent = shape * (SizeOf(particle, settings) / std::max(shape.x, shape.y));
    if (settings.flutter != 0) {
        // The cosine runs from 1 to -1, so the sprite narrows to a line and then shows mirrored,
        // like a sheet that turns over.
        extent.y *= Oscillation(particle, settings.flutter);
    }
    const float angle = particle.rotation + (settings.alignToVelocity ? AngleOf(particle.velocity) : 0);
    const Affine placement = Affine::From(CenterOf(particle, settings), angle, extent);

    Color color = particle.color * SampleKeys(settings.colorOverLife, particle.Progress(), Color::White());
    color.a *= SampleKeys(settings.alphaOverLife, particle.Progress(), 1.0f);
    static const Quad UNIT_SQUARE = MakeQuad(Rect::FromCenter(Vec2(0), Vec2(1)));
    Quad quad = UNIT_SQUARE;
    for (Vertex& corner : quad) {
        corner.position = placement.Apply(corner.position);
        corner.color = color;
    }
    return quad;
}

} // namespace

REGISTER_TYPE(ParticleSystem);
REGISTER_SHORTHAND("particles", ParticleSystem, "settings");
REGISTER_RENDERER_SHORTHANDS(ParticleSystem);

void ParticleSystem::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("settings", settings);
    fields.Operation("Play", [this] { Play(); });
    fields.Operation("Stop", [this] { Stop(); });
}

void ParticleSystem::Play(bool withChildren) {
    if (IsActiveAndEnabled()) {
        // A paused effect in the Playing state goes on where it was, even if its emission had
        // already ended. Otherwise Play starts a new run, unless one is still emitting; after
        // Stop, the old particles live on beside the new.
        const bool resumes = isPaused && state == State::Playing;
        if (!resumes && !simulation.IsEmitting()) {
            simulation.StartEmitting(settings);
        }
        state = State::Playing;
        isPaused = false;
    }
    if (withChildren) {
        PassDown(&ParticleSystem::Play);
    }
}

void ParticleSystem::Stop(bool withChildren) {
    simulation.StopEmitting();
    // LateUpdate skips a paused effect, so without this the remaining particles would stay frozen
    // and never die out.
    isPaused = false;
    if (state == State::Playing) {
        state = State::DyingOut;
    }
    if (withChildren) {
        PassDown(&ParticleSystem::Stop);
    }
}

void ParticleSystem::Pause(bool withChildren) {
    // An idle effect has nothing to pause, so it gets no flag.
    isPaused = state != State::Idle;
    if (withChildren) {
        PassDown(&ParticleSystem::Pause);
    }
}

void ParticleSystem::Clear(bool withChildren) {
    // Leaves the clock alone: an effect that is still emitting goes on with new particles.
    simulation.Clear();
    if (withChildren) {
        PassDown(&ParticleSystem::Clear);
    }
}

Rect ParticleSystem::Bounds() const {
    if (Particles().empty()) {
        return {node->Position(), node->Position()};
    }
    // Starts at a particle and not at an empty rectangle, which would draw the origin into the
    // bounds.
    Rect bounds{Particles().front().position, Particles().front().position};
    for (const Particle& particle : Particles()) {
        // The diagonal of a square is its side times the root of 2, so this box holds the sprite
        // at any angle.
        const float reach = SizeOf(particle, settings) * std::numbers::sqrt2_v<float>;
        bounds = bounds.Union(Rect::FromCenter(CenterOf(particle, settings), Vec2(reach)));
    }
    return ParticlesToWorld().Apply(bounds);
}

void ParticleSystem::Paint(Painter& painter) {
    painter.SetTransform(ParticlesToWorld());
    for (const Particle& particle : Particles()) {
        const Sprite& sprite = SpriteOf(particle, settings);
        painter.DrawQuad(sprite, QuadOf(particle, sprite, settings));
    }
}

void ParticleSystem::Awake() {
    // The search begins at the parent, or the system could find itself. An order of 2 below one of
    // 10 becomes 12, so orders within an effect stay relative.
    const Ref<ParticleSystem> above = node->Parent() ? node->Parent()->GetInParent<ParticleSystem>() : nullptr;
    if (!HasSortingLayer() && above && above->HasSortingLayer()) {
        SetSortingLayerId(above->SortingLayerId());
        SetSortingOrder(above->SortingOrder() + SortingOrder());
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (settings.playOnEnable) {
        // Not passed down, because the systems below have their own OnEnable and their own
        // `playOnEnable`.
        Play(false);
    }
}

void ParticleSystem::LateUpdate() {
    if (state == State::Idle || isPaused) {
        return;
    }
    const float seconds = (settings.unscaledTime ? Time::UnscaledDelta() : Time::Delta()) * settings.simulationSpeed;
    simulation.Advance(settings, {node->LocalToWorld(), node->Rotation()}, seconds);
    // The delay counts as work, since the simulation is emitting from the start of its clock.
    if (!HasWork() && !HasWorkBelow()) {
        // Set before the action, so that it runs once for each run and a Play called from
        // OnStopped is not overwritten.
        state = State::Idle;
        RunStopAction();
    }
}

// Drops the particles and goes idle at once, so being disabled does not lead to the stop action.
void ParticleSystem::OnDisable() {
    simulation.StopEmitting();
    simulation.Clear();
    state = State::Idle;
    isPaused = false;
    Renderer::OnDisable();
}

void ParticleSystem::PassDown(void (ParticleSystem::*operation)(bool)) {
    // Passes false, because the walk already reaches the deeper systems; with true they would get
    // the command several times.
    ForEachSystemBelow(*node.Get(), [operation](ParticleSystem& system) { (system.*operation)(false); });
}

bool ParticleSystem::HasWork() const {
    return simulation.IsEmitting() || !Particles().empty();
}

bool ParticleSystem::HasWorkBelow() const {
    bool found = false;
    ForEachSystemBelow(*node.Get(), [&found](const ParticleSystem& system) { found = found || system.HasWork(); });
    return found;
}

void ParticleSystem::RunStopAction() {
    switch (settings.stopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        node->SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        Destroy(node);
        break;
    case ParticleStopAction::Callback:
        OnStopped();
        break;
    }
}

Affine ParticleSystem::ParticlesToWorld() const {
    // World-space particles were converted at birth, so the node's transform must not be applied
    // again.
    return settings.worldSpace ? Affine{} : node->LocalToWorld();
}
