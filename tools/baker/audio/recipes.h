#pragma once

#include <map>

#include "baker/files.h"

namespace baker {

/// One oscillator or band of noise, with everything resolved to hertz and seconds.
struct Tone {
    std::string wave = "sine";
    double fromHertz = 0;
    double toHertz = 0;
    double start = 0;
    double seconds = 0;
    double level = 1;
    double attack = 0.002;
    /// A held tone swells and fades evenly; any other dies away like something struck.
    bool hold = false;
    /// For noise: the width of the band, as a share of its pitch.
    double width = 0.6;
    /// Filter frequencies as multiples of the pitch, and beats a second. 0 is off.
    double lowpass = 0;
    double band = 0;
    double tremolo = 0;
};

/// A sound effect as a sum of tones.
struct Recipe {
    Path file;
    std::vector<Tone> tones;
    double peakDecibels = -9;
    /// Reverberation, from 0 (dry) to 100.
    double room = 0;
    /// The length of a looping sound; 0 for one that ends.
    double loopSeconds = 0;
};

/// The recipes of all YAML files in and below `folder` by sound name, played by the voices of its voices.yaml.
/// A mistake is an error that names the file and the line.
std::map<std::string, Recipe> ReadRecipes(const Path& folder);

} // namespace baker
