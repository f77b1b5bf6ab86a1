#include "baker/audio/effects.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "baker/audio/sox.h"

namespace baker {
namespace {

constexpr std::string_view VERSION = "effect 1";
constexpr int SAMPLE_RATE = 44100;
/// Higher tones are left out: they would be shrill, or fold back as false notes.
constexpr double HIGHEST_HERTZ = 12000;
/// The level of a tone in the mix, low enough for dozens of them to add up.
constexpr double HEADROOM = 0.04;

/// Noise is low-passed and then multiplied by a sine, which gives a band whose centre can glide.
std::string Oscillator(const Tone& tone) {
    const std::string glide = tone.fromHertz == tone.toHertz ? fmt::format("{:f}", tone.fromHertz)
                                                             : fmt::format("{:f}/{:f}", tone.fromHertz, tone.toHertz);
    if (tone.wave != "noise") {
        return fmt::format("synth {:f} {} {} gain -12", tone.seconds, tone.wave, glide);
    }
    const double halfBand = std::sqrt(tone.fromHertz * tone.toHertz) * tone.width;
    return fmt::format("synth {0:f} whitenoise gain -12 lowpass {1:f} lowpass {1:f} synth {0:f} sine fmod {2}",
                       tone.seconds, halfBand, glide);
}

std::string Filters(const Tone& tone) {
    std::string effects;
    if (tone.lowpass > 0) {
        effects += fmt::format(" lowpass {:f}", std::min(tone.lowpass * tone.fromHertz, HIGHEST_HERTZ));
    }
    if (tone.band > 0) {
        effects += fmt::format(" bandpass {:f} 2q", std::min(tone.band * tone.fromHertz, HIGHEST_HERTZ));
    }
    if (tone.tremolo > 0) {
        effects += fmt::format(" tremolo {:f} 55", tone.tremolo);
    }
    return effects;
}

std::string Envelope(const Tone& tone) {
    const double attack = std::min(tone.attack, tone.seconds / 2);
    if (tone.hold) {
        return fmt::format("fade h {:f} {:f} {:f}", attack, tone.seconds, (tone.seconds - attack) * 0.9);
    }
    // A logarithmic fade falls by 100 dB. Only its first 40 dB are used, and a short straight fade ends the tone.
    const double wholeFade = tone.seconds * 2.5;
    return fmt::format("pad 0 {0:f} fade l 0 {0:f} {1:f} fade t {2:f} {3:f} {4:f}", wholeFade, wholeFade * 0.999,
                       attack, tone.seconds, tone.seconds / 5);
}

std::string ToneEffects(const Tone& tone) {
    return fmt::format("{} {} {} norm -1 vol {:f} pad {:f}", Oscillator(tone), Filters(tone), Envelope(tone),
                       tone.level * HEADROOM, tone.start);
}

std::string FinishingEffects(const Recipe& recipe) {
    std::string effects = "highpass 45 lowpass 9000";
    if (recipe.room > 0) {
        const double tailSeconds = recipe.room / 100;
        effects += fmt::format(" pad 0 {0:f} reverb {1:f} 60 60 0 8 -4 fade h 0 -0 {0:f}", tailSeconds, recipe.room);
    }
    return effects;
}

} // namespace

Path BakeEffect(const Bakery& bakery, const Recipe& recipe) {
    std::vector<std::string> tones;
    for (const Tone& tone : recipe.tones) {
        if (std::max(tone.fromHertz, tone.toHertz) < HIGHEST_HERTZ) {
            tones.push_back(ToneEffects(tone));
        }
    }
    const std::string finishing = FinishingEffects(recipe);
    const std::string description =
        fmt::format("{} {} {} {}", fmt::join(tones, ";"), finishing, recipe.loopSeconds, recipe.peakDecibels);

    return bakery.Cached(Hash({VERSION, description}), ".wav", [&](const Path& product) {
        Workbench workbench;
        Sox sox(workbench);
        std::vector<Track> tracks;
        for (const std::string& tone : tones) {
            tracks.push_back({sox.Generate(SAMPLE_RATE, tone)});
        }
        Path sound = sox.Apply(sox.Mix(tracks), finishing);
        if (recipe.loopSeconds > 0) {
            sound = sox.WrapIntoLoop(sound, recipe.loopSeconds);
        }
        sox.Master(sound, recipe.peakDecibels, product);
    });
}

} // namespace baker
