#pragma once

#include "baker/audio/program.h"

namespace baker {

/// One input of a mix.
struct Track {
    Path file;
    double level = 1;
};

/// Sound editing through sox. Each operation returns a new file of the workbench; the same calls give the same bytes.
/// Every operation throws if a sample clips.
class Sox {
public:
    explicit Sox(Workbench& workbench) : workbench(workbench) {}

    /// A mono sound made from nothing by a chain of effects that begins with "synth".
    Path Generate(int sampleRate, std::string_view effects);
    Path Apply(const Path& file, std::string_view effects);
    Path Mix(const std::vector<Track>& tracks);

    /// Cuts a sound to `seconds` and lays what rings on after that over its start, so that it loops without a seam.
    Path WrapIntoLoop(const Path& file, double seconds);

    /// Writes the 16-bit file that the game loads, with its loudest sample at `peakDecibels`.
    void Master(const Path& file, double peakDecibels, const Path& product);

    double Seconds(const Path& file);

private:
    Path Process(Arguments inputs, std::string_view effects);
    void Run(const Arguments& arguments);

    Workbench& workbench;
};

} // namespace baker
