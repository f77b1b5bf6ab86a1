/*
 * Turns a tune in ABC notation into a looping WAV file with abc2midi, FluidSynth and SoX. The loop
 * length is read from the score, the tune is performed, and the recording must fit that length
 * before it is wrapped into a loop and mastered. None of this runs when the cache has a result for
 * the same version, synthesiser options and score text.
 */
#include "baker/audio/music.h"

#include <regex>

#include <fmt/format.h>

#include "baker/audio/sox.h"

namespace baker {
namespace {

// The sound font and the peak are not part of the cache key, so a change to them or to the steps
// below reaches cached tunes only with a new version.
constexpr std::string_view VERSION = "music 1";
constexpr const char* SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr std::string_view SYNTH_OPTIONS = "-n -i -q -g 0.3 -r 32000 -O s24 -o synth.reverb.room-size=0.55 "
                                           "-o synth.reverb.level=0.7 -o synth.chorus.active=0";
constexpr double PEAK_DECIBELS = -9;
/// The synthesiser lets the last notes ring out, for this long at most.
constexpr double LONGEST_TAIL_SECONDS = 8;

// The pattern needs one group that captures the number. The first match in the score counts.
double FindNumber(const std::string& score, const char* pattern, std::string_view example) {
    std::smatch found;
    if (!std::regex_search(score, found, std::regex(pattern))) {
        throw std::runtime_error(fmt::format("the tune needs a line such as \"{}\"", example));
    }
    return std::stod(found.str(1));
}

double LoopSeconds(const std::string& score) {
    const double beats = FindNumber(score, R"(% loop: (\d+) beats)", "% loop: 128 beats");
    const double beatsPerMinute = FindNumber(score, R"(Q:1/4=(\d+))", "Q:1/4=112");
    // 128 beats at 112 quarter notes a minute last 128 * 60 / 112, about 68.6 s.
    return beats * 60 / beatsPerMinute;
}

Path Perform(Workbench& workbench, const Path& score) {
    const Path midi = workbench.NewFile(".mid");
    const std::string remarks = workbench.Run({"abc2midi", score, "-o", midi});
    // abc2midi succeeds even when a bar does not add up.
    if (std::regex_search(remarks, std::regex("Error|Warning"))) {
        throw std::runtime_error(remarks);
    }
    Path recording = workbench.NewFile(".wav");
    Arguments command = {"fluidsynth"};
    AppendWords(command, SYNTH_OPTIONS);
    // The paths are added as whole arguments, since AppendWords would split them at spaces.
    command.insert(command.end(), {"-F", recording, SOUND_FONT, midi});
    workbench.Run(command);
    return recording;
}

} // namespace

Path BakeMusic(const Bakery& bakery, const Path& score) {
    const std::string text = ReadFile(score);
    return bakery.Cached(Hash({VERSION, SYNTH_OPTIONS, text}), ".wav", [&](const Path& product) {
        const double seconds = LoopSeconds(text);
        Workbench workbench;
        Sox sox(workbench);
        const Path recording = Perform(workbench, score);
        const double played = sox.Seconds(recording);
        // A loop of 68.6 s accepts recordings from 68.6 to 76.6 s. Outside that range the beats
        // given in the score do not match its notes.
        if (played < seconds || played > seconds + LONGEST_TAIL_SECONDS) {
            throw std::runtime_error(
                fmt::format("the tune plays for {:.1f} s, its loop for {:.1f} s", played, seconds));
        }
        sox.Master(sox.WrapIntoLoop(recording, seconds), PEAK_DECIBELS, product);
    });
}

} // namespace baker
