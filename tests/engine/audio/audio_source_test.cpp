/*
 * Checks sound by rendering it into memory through a loopback output and measuring the samples for
 * loudness and for the strength of single frequencies. A test that needs samples opens the
 * loopback first, and the fixture closes it afterwards. Rendering moves the sound on, so
 * successive recordings hear successive stretches of it. Frames are run separately from rendering,
 * which lets the tests tell what a source reports from what is actually heard.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/fields.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

namespace {

/// What the loopback output played.
struct Recording {
    explicit Recording(float seconds) : samples(AudioOutput::RenderLoopback(seconds)) {}

    // This is the root of the summed squares, not of their mean, so it grows with the length of
    // the recording. Compare recordings of equal length only; halving the amplitude then halves
    // the result.
    float Loudness() const {
        return std::sqrt(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0f));
    }

    /// The strength of one frequency.
    float StrengthAt(float hertz) const {
        Vec2 sum(0);
        // Each sample is turned by the angle that the frequency has reached at that moment, in
        // degrees. A tone of this frequency adds up in one direction, while others go round and
        // largely cancel out.
        for (size_t index = 0; index < samples.size(); index++) {
            sum += Rotated({samples[index], 0}, 360 * hertz * index / AudioOutput::LOOPBACK_SAMPLE_RATE);
        }
        return Length(sum);
    }

    std::vector<float> samples;
};

class Sound : public testing::Test {
protected:
    // Runs after a failed assertion too, so an open loopback does not carry over into the next
    // test.
    void TearDown() override { AudioOutput::Close(); }

    /// Changes of volume are eased over a few milliseconds.
    static float SettledLoudness() {
        // This stretch is thrown away, which keeps the easing out of the measured 0.1 seconds.
        AudioOutput::RenderLoopback(0.05f);
        return Recording(0.1f).Loudness();
    }

    static constexpr float NOTE_HERTZ = 523.25f;
    const AudioClip note = AudioClip::Named("SurprisePackPop3");
    const AudioClip machine = AudioClip::Named("CandyCrusherStage1");
    Ref<AudioSource> source = Node::Create("Speaker")->Add<AudioSource>();
};

TEST_F(Sound, ComesOutAtTheAskedPitch) {
    AudioOutput::OpenLoopback();
    for (const float pitch : {1.0f, 1.35f, 0.5f}) {
        // Ends the note of the previous pitch, which could otherwise still sound in this
        // recording.
        source->Stop();
        source->PlayOneShot(note);
        // Set after the start, so the pitch has to reach a note that is already playing.
        source->SetPitch(pitch);
        const Recording recording(0.5f);
        const float asked = recording.StrengthAt(NOTE_HERTZ * pitch);
        // The neighbours lie 5% to either side: at pitch 1, about 549 Hz and 498 Hz around 523.25
        // Hz.
        EXPECT_GT(asked, 3 * recording.StrengthAt(NOTE_HERTZ * pitch * 1.05f)) << pitch;
        EXPECT_GT(asked, 3 * recording.StrengthAt(NOTE_HERTZ * pitch / 1.05f)) << pitch;
    }
}

TEST_F(Sound, VolumesMultiplyAndOneShotsOverlap) {
    AudioOutput::OpenLoopback();
    const auto loudness = [&](float volume, std::vector<float> oneShots) {
        source->SetVolume(volume);
        for (const float scale : oneShots) {
            source->PlayOneShot(note, scale);
        }
        // The second has to outlast the note, or its tail would add to the next measurement.
        return Recording(1).Loudness();
    };
    const float full = loudness(1, {1});
    ASSERT_GT(full, 1);
    // The source's 0.5 times the shot's 0.5 gives 0.25.
    EXPECT_NEAR(loudness(0.5f, {0.5f}) / full, 0.25f, 0.01f);
    // Two copies started together add sample by sample, so 1 + 0.5 gives 1.5. Unrelated sounds
    // would give only about 1.12.
    EXPECT_NEAR(loudness(1, {1, 0.5f}) / full, 1.5f, 0.02f);
}

TEST_F(Sound, ALoopFallsSilentForEachKindOfPauseAndComesBack) {
    AudioOutput::OpenLoopback();
    source->SetClip(machine);
    source->SetLooping(true);
    source->Play();
    // Each entry silences the loop when given true and brings it back when given false.
    const std::map<std::string, std::function<void(bool)>> switches = {
        {"source", [&](bool silent) { silent ? source->Pause() : source->Play(); }},
        {"mute", [&](bool silent) { source->SetMuted(silent); }},
        {"app", FrameLoop::SetPaused},
        {"listener", [](bool silent) { AudioListener::SetPaused(silent), RunFrames(); }},
    };
    // Twice the clip's length has gone by before the first check, so a source that did not loop
    // would already be silent.
    AudioOutput::RenderLoopback(2 * machine.Seconds());
    for (const auto& [name, setSilent] : switches) {
        setSilent(true);
        EXPECT_LT(SettledLoudness(), 0.001f) << name;
        setSilent(false);
        EXPECT_GT(SettledLoudness(), 1) << name;
    }
    // Play was called a second time to end the pause, but resuming does not count as another
    // playing.
    EXPECT_EQ(AudioListener::TimesPlayed(machine.Name()), 1);

    source->node->SetActive(false);
    EXPECT_LT(SettledLoudness(), 0.001f);
}

TEST_F(Sound, ALongFrameCutsNothingOffAndAClosedOutputBreaksNothing) {
    AudioOutput::OpenLoopback();
    source->PlayOneShot(machine);
    // Only frames pass here and nothing is rendered. The source counts the clip as over, yet the
    // output still has all of it to play.
    RunSeconds(2 * machine.Seconds());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_GT(SettledLoudness(), 1);

    AudioOutput::Close();
    source->SetVolume(0.5f);
    source->PlayOneShot(note);
    RunFrames();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(Sound, WithoutADevicePlaysOnUnscaledTimeAndIsRemembered) {
    // Scaled time stands still from here on, so the clip can only end by unscaled time.
    Time::SetScale(0);
    source->SetPitch(2);
    source->PlayOneShot(machine, 0.25f);
    // At pitch 2 the clip takes half its length: 0.4 of it falls before the end, and 0.4 + 0.2 =
    // 0.6 after it.
    RunSeconds(machine.Seconds() * 0.4f);
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(machine.Seconds() * 0.2f);
    EXPECT_FALSE(source->IsPlaying());

    // The volume kept is the scale given to the one-shot, and the pitch is the source's.
    EXPECT_THAT(AudioListener::History(), testing::ElementsAre(testing::FieldsAre(machine.Name(), 0.25f, 2.0f)));

    source->SetClip(machine);
    source->SetLooping(true);
    source->Play();
    RunSeconds(3 * machine.Seconds());
    EXPECT_TRUE(source->IsPlaying());
    // The round in progress may still finish; one clip length is enough for that at double pitch.
    source->SetLooping(false);
    RunSeconds(machine.Seconds());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Sound, AMixerChannelScalesItsSourcesAndThoseOfTheChannelsThatFeedIt) {
    AudioOutput::OpenLoopback();
    const Ref<AudioMixer> mixer =
        BuildNodes(
            "components: [{AudioMixer: {channels: [{name: Volume}, {name: Fire, parent: Volume, decibels: -6}]}}]")
            ->Get<AudioMixer>();
    source->SetClip(machine);
    source->SetLooping(true);
    source->Play();
    // The loudness before any routing is the measure for all later ratios.
    const float direct = SettledLoudness();
    ASSERT_GT(direct, 1);
    source->SetOutput(mixer, "Fire");
    RunFrames();
    EXPECT_NEAR(SettledLoudness() / direct, 0.501f, 0.02f) << "-6 dB is half the amplitude";
    // Fire feeds Volume, so the decibels add up: -12 dB is 10^(-12/20), about 0.251.
    mixer->SetFloat("Volume", -6);
    RunFrames();
    EXPECT_NEAR(SettledLoudness() / direct, 0.251f, 0.02f) << "the top channel applies as well";
    mixer->SetFloat("Volume", AudioMixer::SILENT_DB);
    RunFrames();
    EXPECT_LT(SettledLoudness(), 0.001f);
    mixer->SetFloat("Fire", 1000);
    EXPECT_EQ(mixer->GetFloat("Fire"), 20) << "held to +20 dB";
    // No channel has this name; reading it gives the silent level and does not throw.
    EXPECT_EQ(mixer->GetFloat("Quake"), AudioMixer::SILENT_DB);
}

TEST_F(Sound, AnAssetThatNamesAMissingSoundIsAnError) {
    EXPECT_EQ(FromAsset<AudioClip>(Value(note.Name())), note);
    EXPECT_THROW(FromAsset<AudioClip>(Value("NoSuchSound")), ValueError);
}

} // namespace
