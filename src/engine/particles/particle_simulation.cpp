/*
 * Moves, ages and emits the particles of one effect. StartEmitting winds the clock back to before
 * the delay, and Advance then runs one step, or many when it has to prewarm. A step first moves
 * the living particles and drops the dead, then emits what the rates and bursts owe for the time
 * that passed. Both ways of emitting end in Emit, which draws a particle's properties from a
 * random stream shared by all simulations.
 */
#include "engine/particles/particle_simulation.h"

#include "engine/core/per_run.h"
#include "engine/core/random.h"

namespace {

using Triangle = ParticleSettings::Triangle;

constexpr float PREWARM_STEP_SECONDS = 1.0f / 20;

// One extra draw shifts the results of all that follow, in other effects too.
PerRun<SeededRandom> stream;

float DrawRatio() {
    return static_cast<float>(stream->NextDouble());
}

float Draw(FloatRange range) {
    return LerpUnclamped(range.min, range.max, DrawRatio());
}

/// The chosen variant's index in a list, or any index when none is chosen.
int DrawIndex(int variant, size_t count) {
    const int limit = static_cast<int>(count);
    // A variant wraps around: 5 in a list of 3 gives index 2. The check of the limit keeps an
    // empty list from dividing by zero.
    return variant >= 0 && limit > 0 ? variant % limit : stream->Next(limit);
}

Color DrawColor(const ParticleSettings& settings) {
    if (settings.blendColors || settings.colors.empty()) {
        return SampleKeys(settings.colors, DrawRatio(), Color::White());
    }
    return settings.colors[DrawIndex(settings.variant, settings.colors.size())];
}

// The cross product of two sides, without its sign, so the winding of the corners does not matter.
// Twice the area will do, since the values are only weighed against each other.
float DoubledArea(const Triangle& triangle) {
    const Vec2 first = triangle[1] - triangle[0];
    const Vec2 second = triangle[2] - triangle[0];
    return std::abs(first.x * second.y - first.y * second.x);
}

// The mesh must have at least one triangle.
Vec2 DrawPointIn(const std::vector<Triangle>& mesh) {
    float totalArea = 0;
    for (const Triangle& triangle : mesh) {
        totalArea += DoubledArea(triangle);
    }
    float areaLeft = DrawRatio() * totalArea;
    // Picks a triangle in proportion to its area. The last one is not tested but taken when the
    // others fail, so rounding cannot run past the end. With doubled areas 1 and 3 and a draw of
    // 0.5, 2 is left, then 1, and the second is chosen.
    const auto chosen = std::find_if(mesh.begin(), mesh.end() - 1,
                                     [&](const Triangle& triangle) { return (areaLeft -= DoubledArea(triangle)) < 0; });
    const auto [apex, left, right] = *chosen;
    const Vec2 onBase = LerpUnclamped(left, right, DrawRatio());
    // A triangle widens away from its apex, so the square root is needed to spread points evenly;
    // without it they would crowd at the apex.
    return LerpUnclamped(apex, onBase, std::sqrt(DrawRatio()));
}

Vec2 DrawBirthPlace(const ParticleSettings& settings, Vec2 heading) {
    // The area within a radius grows with its square, so a draw of 0.25 must land at half the
    // radius to fill the disc evenly.
    Vec2 point = heading * settings.radius * (settings.ring ? 1 : std::sqrt(DrawRatio()));
    point.x += settings.box.x * (DrawRatio() - 0.5f);
    point.y += settings.box.y * (DrawRatio() - 0.5f);
    if (!settings.mesh.empty()) {
        point += DrawPointIn(settings.mesh);
    }
    return point * settings.shapeScale + settings.shapeOffset;
}

/// As many as the effect can have alive at once, so that a pooled burst of a dozen keeps no room for hundreds.
int MostAlive(const ParticleSettings& settings) {
    const int most = std::max(settings.maxParticles, 0);
    if (settings.loop || settings.prewarm || settings.rate.max > 0 || settings.rateOverDistance > 0) {
        return most;
    }
    std::int64_t burst = 0;
    for (const ParticleBurst& each : settings.bursts) {
        // Widened before multiplying, since count times cycles can exceed an int. Two cycles of 12
        // reserve room for 24.
        burst += static_cast<std::int64_t>(std::max(each.count, 0)) * std::max(each.cycles, 0);
    }
    return static_cast<int>(std::min<std::int64_t>(burst, most));
}

} // namespace

float EmitterPose::Unit() const {
    return std::max(Length(toWorld.xAxis), Length(toWorld.yAxis));
}

void ParticleSimulation::StartEmitting(const ParticleSettings& settings) {
    particles.reserve(MostAlive(settings));
    isEmitting = true;
    time = -settings.delay;
    owed = 0;
    // An empty origin marks the first step: it lets Advance prewarm once, and counts no travel
    // from where the node was before.
    lastOrigin.reset();
}

void ParticleSimulation::Advance(const ParticleSettings& settings, const EmitterPose& pose, float seconds) {
    if (isEmitting && !lastOrigin && settings.prewarm) {
        // The warm-up runs on the same clock as normal steps, so a delay uses up part of it.
        for (float warmed = 0; warmed < settings.life.max; warmed += PREWARM_STEP_SECONDS) {
            Step(settings, pose, PREWARM_STEP_SECONDS);
        }
    }
    Step(settings, pose, seconds);
}

void ParticleSimulation::Step(const ParticleSettings& settings, const EmitterPose& pose, float seconds) {
    // Moving first means that newborn particles are drawn where they were born, and that the dead
    // have made room under maxParticles. The origin is stored last because EmitDue still needs the
    // previous one.
    Move(settings, pose, seconds);
    EmitDue(settings, pose, seconds);
    lastOrigin = pose.toWorld.origin;
}

void ParticleSimulation::Move(const ParticleSettings& settings, const EmitterPose& pose, float seconds) {
    // Gravity points down in the world, so for particles in the node's space it is turned back by
    // the node's rotation.
    const Vec2 fall = Rotated({0, -settings.gravity * seconds}, settings.worldSpace ? 0 : -pose.rotation);
    // An exponential gives the same slowdown however the time is cut into steps: two half steps
    // multiply to one whole.
    const float speedKept = std::exp(-settings.drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = particle.velocity * speedKept + fall * particle.unit;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    // Keeps the order, on which "oldest first" depends.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleSimulation::EmitDue(const ParticleSettings& settings, const EmitterPose& pose, float seconds) {
    if (!isEmitting) {
        return;
    }
    const float cycle = settings.CycleSeconds();
    const float from = time;
    time += seconds;
    // The delay earns nothing, and without a loop neither does time past the cycle. From 0.9 to
    // 1.2 in a cycle of 1, a loop streams for 0.3 seconds, a single run for 0.1.
    EmitStream(settings, pose, (settings.loop ? time : std::min(time, cycle)) - std::max(from, 0.0f));
    EmitBursts(settings, pose, from, std::min(time, cycle));
    // A long step may cross several cycles, and the bursts of each are emitted. In the example
    // above, the loop covers 0.9 to 1, then 0 to 0.2.
    while (settings.loop && time >= cycle) {
        time -= cycle;
        EmitBursts(settings, pose, 0, std::min(time, cycle));
    }
    isEmitting = time < cycle;
}

void ParticleSimulation::EmitBursts(const ParticleSettings& settings, const EmitterPose& pose, float from, float to) {
    for (const ParticleBurst& burst : settings.bursts) {
        for (int repeat = 0; repeat < burst.cycles; repeat++) {
            const float due = burst.time + burst.interval * static_cast<float>(repeat);
            // The end is excluded, so a burst due on the border of two steps comes once, in the
            // later one.
            if (due >= from && due < to) {
                // Capped before the directions are sliced, so that the particles that fit still
                // cover the whole range.
                EmitTogether(settings, pose, std::min(burst.count, settings.maxParticles));
            }
        }
    }
}

void ParticleSimulation::EmitTogether(const ParticleSettings& settings, const EmitterPose& pose, int count) {
    // Each particle gets its own slice of the directions, or a small burst would be lopsided.
    for (int index = 0; index < count; index++) {
        Emit(settings, pose, (static_cast<float>(index) + DrawRatio()) / static_cast<float>(count));
    }
}

void ParticleSimulation::EmitStream(const ParticleSettings& settings, const EmitterPose& pose, float seconds) {
    if (seconds <= 0) {
        return;
    }
    const Vec2 to = pose.toWorld.origin;
    const Vec2 from = lastOrigin.value_or(to);
    owed += Draw(settings.rate) * seconds + settings.rateOverDistance * Distance(from, to);
    const int count = static_cast<int>(std::min(owed, static_cast<float>(settings.maxParticles)));
    // Keeps only the fraction. What exceeds maxParticles, or falls due while `emit` is off, is
    // dropped and not saved up for a later flood.
    owed -= std::floor(owed);

    // Spread along the way, so that a fast emitter leaves a line and not one clump for each frame.
    EmitterPose passing = pose;
    for (int index = 1; index <= count; index++) {
        passing.toWorld.origin = Lerp(from, to, static_cast<float>(index) / static_cast<float>(count));
        Emit(settings, passing, DrawRatio());
    }
}

void ParticleSimulation::Emit(const ParticleSettings& settings, const EmitterPose& pose, float aim) {
    if (!settings.emit || std::ssize(particles) >= settings.maxParticles) {
        return;
    }
    const Vec2 heading = Rotated({1, 0}, Lerp(settings.direction.min, settings.direction.max, aim));
    Particle particle{.position = DrawBirthPlace(settings, heading),
                      .velocity = heading * Draw(settings.speed),
                      .life = Draw(settings.life),
                      .size = Draw(settings.size),
                      .rotation = Draw(settings.rotation),
                      .spin = Draw(settings.spin),
                      .phase = DrawRatio(),
                      .color = DrawColor(settings),
                      .sprite = DrawIndex(settings.variant, settings.sprites.size())};
    // Converts to world space once, at birth, so later moves of the node leave the particle alone.
    // Size stays as drawn and is multiplied by `unit` when painted.
    if (settings.worldSpace) {
        particle.unit = pose.Unit();
        particle.position = pose.toWorld.Apply(particle.position);
        particle.velocity = Rotated(particle.velocity, pose.rotation) * particle.unit;
        particle.rotation += pose.rotation;
    }
    // Progress divides by the life, so a particle without one must not get in.
    if (particle.life > 0) {
        particles.push_back(particle);
    }
}
