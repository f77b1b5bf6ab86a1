/*
 * Bakes small recipe files in temporary folders and measures the WAV files that come out, then
 * measures the game's own baked sounds as well. The fixture writes a table of voices and one
 * source, runs the bake and hands back the folder of products, where pitch is judged by counting
 * zero crossings. The last test bakes nothing and needs the baked folder to be filled beforehand.
 */
#include "baker/audio/audio_step.h"

#include <gmock/gmock.h>

#include "baker/audio/program.h"
#include "engine/audio/wave_file.h"
#include "engine/platform/paths.h"

namespace baker {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class AudioBaking : public testing::Test {
protected:
    /// Bakes one source beside a plain voice, in folders of its own, and returns the folder of products.
    Path Bake(const char* fileName, std::string_view source) {
        // New folders for each call let one test bake the same source twice without the second
        // bake meeting the products of the first.
        const Bakery bakery{workbench.NewFile(""), workbench.NewFile(""), workbench.NewFile("")};
        std::filesystem::create_directories(bakery.assets / "audio");
        WriteFile(bakery.assets / "audio/voices.yaml",
                  "beep: {seconds: 0.5, partials: [{pitch: 1}]}\nhiss: {seconds: 0.2, partials: [{wave: noise}]}");
        WriteFile(bakery.assets / "audio" / fileName, source);
        BakeAudio(bakery);
        return bakery.out / "audio";
    }

    Workbench workbench;
};

// Counts steps from below zero to zero or above, one per period of a simple wave: -3, 0, 5 counts
// once.
int RisingZeroCrossings(const std::vector<int16_t>& samples) {
    int count = 0;
    for (size_t index = 1; index < samples.size(); index++) {
        count += samples[index - 1] < 0 && samples[index] >= 0;
    }
    return count;
}

TEST_F(AudioBaking, AVariationIsItsOriginalTransposedAndNoiseComesOutTheSameEachTime) {
    const char* recipes = "Low: {play: [{beep: A4}]}\nHigh: {like: Low, transpose: 12}\nHiss: {play: [{hiss: C6}]}";
    const Path products = Bake("sounds.yaml", recipes);

    // A4 is 440 Hz, so half a second of beep holds 220 periods; twelve semitones up doubles that
    // to 440.
    EXPECT_NEAR(RisingZeroCrossings(WaveFile(products / "Low.wav").ReadSamples()), 220, 3);
    EXPECT_NEAR(RisingZeroCrossings(WaveFile(products / "High.wav").ReadSamples()), 440, 3);
    EXPECT_TRUE(ReadFile(products / "Hiss.wav") == ReadFile(Bake("sounds.yaml", recipes) / "Hiss.wav"));
}

TEST_F(AudioBaking, MistakesAreNamed) {
    // In the last case 64 beats at 120 a minute last 32.0 s, far longer than the four notes
    // written.
    const struct {
        const char* file;
        const char* source;
        const char* message;
    } cases[] = {
        {"a.yaml", "\nPop: {play: [{beep: H4}]}", "a.yaml: line 2: \"H4\" is not a note"},
        {"a.yaml", "Pop: {play: [{bleep: A4}]}", "\"bleep\" is none of"},
        {"a.yaml", "Pop: {like: Pip}", "no sound called Pip"},
        {"a.yaml", "Pop: {like: Pip}\nPip: {like: Pop}", "variation of itself"},
        {"a.abc", "X:1\nT:A\n% loop: 64 beats\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nCDEF|]\n", "its loop for 32.0 s"},
    };
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { Bake(mistake.file, mistake.source); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(mistake.message)));
    }
}

TEST(BakedSounds, AreAudibleLeaveHeadroomAndEndWhereTheyBegin) {
    constexpr int FULL_SCALE = 32768;
    const std::vector<Path> files = FindFiles(Paths::Baked() / "audio", ".wav");
    ASSERT_FALSE(files.empty());
    for (const Path& file : files) {
        SCOPED_TRACE(file.stem());
        const WaveFile wave(file);
        const std::vector<int16_t> samples = wave.ReadSamples();
        const auto [lowest, highest] = std::ranges::minmax(samples);
        // The negation happens in int, so a lowest sample of -32768 gives 32768 and does not
        // overflow.
        const int peak = std::max<int>(-lowest, highest);
        EXPECT_GT(peak, FULL_SCALE / 10);
        EXPECT_LT(peak, FULL_SCALE * 2 / 3);
        // A step here would click, at the end of an effect and at the seam of a loop alike.
        EXPECT_NEAR(samples[samples.size() - wave.Channels()], samples.front(), peak / 10);
    }
}

} // namespace
} // namespace baker
