/*
 * Lists the fields of bursts and effect settings, reads a burst from a map or a bare number, and
 * works out how long a cycle of emission lasts. The simulation asks for that length at each step
 * while it emits, so a changed setting counts from the next step.
 */
#include "engine/particles/particle_settings.h"

#include "engine/core/fields.h"

namespace {

constexpr float DEFAULT_CYCLE_SECONDS = 1;
/// How long a cycle of bursts goes on after the last of them.
constexpr float BURST_SECONDS = 0.01f;

} // namespace

void ParticleBurst::Describe(Fields& fields) {
    fields.Required("count", count);
    fields("time", time);
    fields("cycles", cycles);
    fields("interval", interval);
}

namespace {

// CodecDetail takes records as untyped pointers; this restores the type, and one field list serves
// reading and writing.
void DescribeBurst(void* burst, Fields& fields) {
    static_cast<ParticleBurst*>(burst)->Describe(fields);
}

} // namespace

void Codec<ParticleBurst>::Read(ParticleBurst& target, const Value& value, const Coding& coding) {
    if (value.IsMap()) {
        CodecDetail::ReadRecord(&target, &DescribeBurst, value, coding);
    } else {
        // Assigns a whole new burst, so a bare 12 gives 12 particles once at time 0, whatever the
        // target held before.
        target = {.count = value.AsInt()};
    }
}

Value Codec<ParticleBurst>::Write(const ParticleBurst& source, const Coding& coding) {
    return CodecDetail::WriteRecord(&source, &DescribeBurst, coding);
}

void ParticleSettings::Describe(Fields& fields) {
    fields("playOnEnable", playOnEnable);
    fields("loop", loop);
    fields("prewarm", prewarm);
    fields("delay", delay);
    fields("duration", duration);
    fields("simulationSpeed", simulationSpeed);
    fields("unscaledTime", unscaledTime);
    fields("worldSpace", worldSpace);
    fields("stopAction", stopAction);

    fields("emit", emit);
    fields("bursts", bursts);
    fields("rate", rate);
    fields("rateOverDistance", rateOverDistance);
    fields("maxParticles", maxParticles);

    fields("radius", radius);
    fields("ring", ring);
    fields("box", box);
    fields("mesh", mesh);
    fields("shapeScale", shapeScale);
    fields("shapeOffset", shapeOffset);

    fields("direction", direction);
    fields("speed", speed);
    fields("life", life);
    fields("size", size);
    fields("rotation", rotation);
    fields("spin", spin);
    fields("gravity", gravity);
    fields("drag", drag);

    fields("sprites", sprites);
    fields("colors", colors);
    fields("variant", variant);
    fields("blendColors", blendColors);
    fields("flipbook", flipbook);

    fields("sizeOverLife", sizeOverLife);
    fields("alphaOverLife", alphaOverLife);
    fields("colorOverLife", colorOverLife);
    fields("alignToVelocity", alignToVelocity);
    fields("flutter", flutter);
    fields("sway", sway);
}

// Never returns less than BURST_SECONDS. The simulation takes whole cycles off its clock in a
// loop, which a cycle of zero would keep from ending.
float ParticleSettings::CycleSeconds() const {
    if (duration > 0) {
        // A set duration wins over the bursts: those due after it are not emitted.
        return std::max(duration, BURST_SECONDS);
    }
    float seconds = loop || rate.max > 0 || rateOverDistance > 0 ? DEFAULT_CYCLE_SECONDS : BURST_SECONDS;
    for (const ParticleBurst& burst : bursts) {
        // A burst at 0.5 with 3 cycles 0.1 apart ends at 0.5 + 0.2 + 0.01 = 0.71. The margin
        // matters because a burst due exactly at the cycle's end is left out.
        seconds = std::max(seconds, burst.time + burst.interval * static_cast<float>(burst.cycles - 1) + BURST_SECONDS);
    }
    return seconds;
}

void ParticleSettings::SetStartColor(Color from, Color to) {
    colors = {from, to};
    blendColors = true;
}
