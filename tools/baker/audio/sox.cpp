#include "baker/audio/sox.h"

#include <fmt/format.h>

namespace baker {

Path Sox::Generate(int sampleRate, std::string_view effects) {
    return Process(SplitWords(fmt::format("--rate {} --channels 1 --null", sampleRate)), effects);
}

Path Sox::Apply(const Path& file, std::string_view effects) {
    return Process({file}, effects);
}

Path Sox::Mix(const std::vector<Track>& tracks) {
    Arguments inputs;
    if (tracks.size() > 1) {
        AppendWords(inputs, "--combine mix");
    }
    for (const Track& track : tracks) {
        AppendWords(inputs, fmt::format("--volume {}", track.level));
        inputs.push_back(track.file);
    }
    return Process(inputs, "");
}

Path Sox::WrapIntoLoop(const Path& file, double seconds) {
    const Path padded = Apply(file, fmt::format("pad 0 {:f}", 2 * seconds));
    const Path body = Apply(padded, fmt::format("trim 0 {:f}", seconds));
    const Path tail = Apply(padded, fmt::format("trim {0:f} {0:f}", seconds));
    return Mix({{body}, {tail}});
}

void Sox::Master(const Path& file, double peakDecibels, const Path& product) {
    Run({file, "--bits", "16", "--encoding", "signed-integer", product, "norm", fmt::to_string(peakDecibels)});
}

double Sox::Seconds(const Path& file) {
    return std::stod(workbench.Run({"sox", "--info", "-D", file}));
}

Path Sox::Process(Arguments inputs, std::string_view effects) {
    Path result = workbench.NewFile(".sox");
    inputs.push_back(result);
    AppendWords(inputs, effects);
    Run(inputs);
    return result;
}

void Sox::Run(const Arguments& arguments) {
    // -R seeds the noise generators with a constant.
    Arguments command = {"sox", "-R", "--no-dither"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const std::string output = workbench.Run(command);
    if (output.find("clipped") != std::string::npos) {
        throw std::runtime_error(output);
    }
}

} // namespace baker
