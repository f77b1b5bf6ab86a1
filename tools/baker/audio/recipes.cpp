/*
 * Reads voices and sounds from YAML and expands each sound into tones with absolute pitch, start,
 * length and level. All files are read before anything is resolved, so a sound may use a voice or
 * vary another sound from a file that is read later. Resolving a sound first expands the one it is
 * like, then adds its own strokes, each of which turns notes into copies of a voice's partials.
 * Unknown keys are errors, so that a misspelt one does not silently leave a default in place.
 */
#include "baker/audio/recipes.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "baker/audio/program.h"
#include "baker/jobs.h"

namespace baker {
namespace {

constexpr const char* VOICES_FILE = "voices.yaml";
// Stops sounds that are like each other in a circle. The count starts at 0 and 8 is still allowed,
// so a chain of nine "like" steps passes and the tenth fails.
constexpr int MAX_VARIATION_DEPTH = 8;

using Words = std::vector<std::string_view>;
const Words WAVES = {"sine", "triangle", "square", "sawtooth", "noise"};
const Words VOICE_KEYS = {"seconds", "partials"};
const Words PARTIAL_KEYS = {"wave", "pitch", "length",  "level", "attack",
                            "hold", "width", "lowpass", "band",  "tremolo"};
const Words RECIPE_KEYS = {"like", "transpose", "play", "peak", "room", "loop"};
const Words STROKE_KEYS = {"at", "every", "seconds", "level", "fade"};

/// An instrument: its partials are the tones of a note of 1 Hz that lasts 1 s.
struct Voice {
    // The length of a note when its stroke gives none.
    double seconds = 0;
    std::vector<Tone> partials;
};

[[noreturn]] void Fail(const YAML::Node& node, std::string_view message) {
    // yaml-cpp counts lines from 0.
    throw std::runtime_error(fmt::format("line {}: {}", node.Mark().line + 1, message));
}

void RequireKnown(const YAML::Node& word, const Words& known) {
    if (std::ranges::find(known, word.Scalar()) == known.end()) {
        Fail(word, fmt::format("\"{}\" is none of {}", word.Scalar(), fmt::join(known, ", ")));
    }
}

void RequireKnownKeys(const YAML::Node& map, const Words& known) {
    for (const auto& entry : map) {
        RequireKnown(entry.first, known);
    }
}

template <class T>
T ValueOr(const YAML::Node& map, const char* key, T absent) {
    // Only a missing key gives `absent`. A value of the wrong type throws.
    return map[key] ? map[key].as<T>() : absent;
}

double SemitoneRatio(double semitones) {
    // 12 semitones double the frequency, and 7 multiply it by about 1.5.
    return std::exp2(semitones / 12);
}

double NoteHertz(const std::string& note, const YAML::Node& place) {
    static const std::regex NOTE("([A-G])(#?)([0-8])");
    // The position of a letter is its distance from C in semitones, and the spaces stand for the
    // sharps between. The length of 12 is also the number of semitones in an octave.
    constexpr std::string_view SCALE = "C D EF G A B";
    constexpr double C0_HERTZ = 16.3516;
    std::smatch parts;
    if (!std::regex_match(note, parts, NOTE)) {
        Fail(place, fmt::format("\"{}\" is not a note such as C5 or F#4", note));
    }
    // A4 is 9 + 0 + 12 * 4 = 57 semitones above C0, which gives 440 Hz. F#4 is 5 + 1 + 48 = 54.
    const auto semitones = SCALE.find(parts.str(1)) + parts.str(2).size() + SCALE.size() * std::stoul(parts.str(3));
    return C0_HERTZ * SemitoneRatio(static_cast<double>(semitones));
}

// Pitch, length and level are factors here, which AddStroke multiplies by those of the note. Most
// other keys keep the defaults of Tone when they are missing.
Tone ReadPartial(const YAML::Node& node) {
    RequireKnownKeys(node, PARTIAL_KEYS);
    Tone tone;
    if (const YAML::Node wave = node["wave"]) {
        RequireKnown(wave, WAVES);
        tone.wave = wave.Scalar();
    }
    const YAML::Node pitch = node["pitch"];
    // A pitch is one number or a pair to glide between: [2, 1] starts an octave above the note and
    // falls to it.
    const bool glides = pitch && pitch.IsSequence();
    tone.fromHertz = glides ? pitch[0].as<double>() : ValueOr(node, "pitch", 1.0);
    tone.toHertz = glides ? pitch[1].as<double>() : tone.fromHertz;
    tone.seconds = ValueOr(node, "length", 1.0);
    tone.level = ValueOr(node, "level", tone.level);
    tone.attack = ValueOr(node, "attack", tone.attack);
    tone.hold = ValueOr(node, "hold", tone.hold);
    tone.width = ValueOr(node, "width", tone.width);
    tone.lowpass = ValueOr(node, "lowpass", tone.lowpass);
    tone.band = ValueOr(node, "band", tone.band);
    tone.tremolo = ValueOr(node, "tremolo", tone.tremolo);
    return tone;
}

class RecipeReader {
public:
    void AddVoices(const Path& file) {
        for (const auto& entry : YAML::Load(ReadFile(file))) {
            RequireKnownKeys(entry.second, VOICE_KEYS);
            Voice& voice = voices[entry.first.Scalar()];
            voice.seconds = entry.second["seconds"].as<double>();
            for (const YAML::Node& partial : entry.second["partials"]) {
                voice.partials.push_back(ReadPartial(partial));
            }
        }
    }

    void AddSounds(const Path& file) {
        for (const auto& entry : YAML::Load(ReadFile(file))) {
            // emplace leaves an existing entry alone and reports it, so a second sound of the same
            // name is refused, even from another file.
            if (!sources.emplace(entry.first.Scalar(), Source{file, entry.second}).second) {
                Fail(entry.first, fmt::format("there is another sound called {}", entry.first.Scalar()));
            }
        }
    }

    std::map<std::string, Recipe> ResolveAll() const {
        std::map<std::string, Recipe> recipes;
        for (const auto& [name, source] : sources) {
            // Nothing is remembered between sounds, so an original is resolved again for each of
            // its variations.
            recipes[name] = Resolve(source, 0);
        }
        return recipes;
    }

private:
    // The file is kept beside the node, so that an error found while resolving can still be blamed
    // on the file that holds the sound.
    struct Source {
        Path file;
        YAML::Node node;
    };

    Recipe Resolve(const Source& source, int depth) const {
        Recipe recipe;
        Blaming(source.file, [&] {
            const YAML::Node& node = source.node;
            RequireKnownKeys(node, RECIPE_KEYS);
            if (node["like"]) {
                // Must come first, because it replaces the whole recipe. The strokes below are
                // added to the inherited tones and are not transposed.
                recipe = Vary(node["like"], ValueOr(node, "transpose", 0.0), depth);
            }
            for (const YAML::Node& stroke : node["play"]) {
                AddStroke(stroke, recipe.tones);
            }
            // Inherited tones count, so a variation needs no strokes of its own.
            if (recipe.tones.empty()) {
                Fail(node, "the sound plays nothing");
            }
            // Replaces the file inherited from the original. The peak, room and loop below instead
            // keep the inherited value when the sound gives none.
            recipe.file = source.file;
            recipe.peakDecibels = ValueOr(node, "peak", recipe.peakDecibels);
            recipe.room = ValueOr(node, "room", recipe.room);
            recipe.loopSeconds = ValueOr(node, "loop", recipe.loopSeconds);
        });
        return recipe;
    }

    Recipe Vary(const YAML::Node& original, double semitones, int depth) const {
        const auto source = sources.find(original.Scalar());
        if (source == sources.end()) {
            Fail(original, fmt::format("there is no sound called {}", original.Scalar()));
        }
        if (depth > MAX_VARIATION_DEPTH) {
            Fail(original, "the sound is a variation of itself");
        }
        Recipe recipe = Resolve(source->second, depth + 1);
        for (Tone& tone : recipe.tones) {
            // Both ends get the same factor, so a glide keeps its interval. Without a
            // transposition the factor is 1.
            tone.fromHertz *= SemitoneRatio(semitones);
            tone.toHertz *= SemitoneRatio(semitones);
        }
        return recipe;
    }

    /// The one key of a stroke that names a voice.
    std::string VoiceOf(const YAML::Node& stroke) const {
        std::string name;
        for (const auto& entry : stroke) {
            // The first key that names a voice is taken. A second voice is then checked as a
            // stroke key and refused unless its name is one.
            if (name.empty() && voices.contains(entry.first.Scalar())) {
                name = entry.first.Scalar();
            } else {
                RequireKnown(entry.first, STROKE_KEYS);
            }
        }
        if (name.empty()) {
            Fail(stroke, "the stroke names no voice");
        }
        return name;
    }

    void AddStroke(const YAML::Node& stroke, std::vector<Tone>& tones) const {
        const std::string voiceName = VoiceOf(stroke);
        const Voice& voice = voices.at(voiceName);
        const double seconds = ValueOr(stroke, "seconds", voice.seconds);
        double start = ValueOr(stroke, "at", 0.0);
        double level = ValueOr(stroke, "level", 1.0);
        // The notes "C5 E5 G5" with "every" 0.1 and "fade" 0.5 start at 0, 0.1 and 0.2 s with
        // levels 1, 0.5 and 0.25. Without "every" they start together as a chord.
        for (const std::string& note : SplitWords(stroke[voiceName].Scalar())) {
            const double hertz = NoteHertz(note, stroke);
            // Works on a copy, so the voice stays in units of 1 Hz and 1 s for the next note. For
            // A4 in a stroke of 2 s, a partial of pitch 2 and length 0.5 becomes a tone of 880 Hz
            // that lasts 1 s.
            for (Tone tone : voice.partials) {
                tone.fromHertz *= hertz;
                tone.toHertz *= hertz;
                tone.start = start;
                tone.seconds *= seconds;
                tone.level *= level;
                tones.push_back(tone);
            }
            start += ValueOr(stroke, "every", 0.0);
            level *= ValueOr(stroke, "fade", 1.0);
        }
    }

    std::map<std::string, Voice> voices;
    std::map<std::string, Source> sources;
};

} // namespace

std::map<std::string, Recipe> ReadRecipes(const Path& folder) {
    RecipeReader reader;
    for (const Path& file : FindFiles(folder, ".yaml")) {
        // The file name alone decides how a file is read: voices.yaml holds voices and any other
        // .yaml file holds sounds.
        Blaming(file, [&] { file.filename() == VOICES_FILE ? reader.AddVoices(file) : reader.AddSounds(file); });
    }
    return reader.ResolveAll();
}

} // namespace baker
