/*
 * Plays sounds through the real audio and settings prefabs and reads the results from the
 * listener's record of what was played. Time matters throughout: the tests advance frames or
 * seconds between calls, because repeats, pitch steps and fades depend on how much has passed.
 */
#include "engine/assets/prefab.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/settings/settings.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

class Audio : public testing::Test {
protected:
    // The two prefabs below are created before SetUp runs, so this half second gives them time to
    // start.
    void SetUp() override { RunSeconds(0.5f); }

    Ref<SoundAndMusic> audio = Instantiate<SoundAndMusic>("SingletonPrefabs/SoundAndMusic");
    Ref<Settings> settings = Instantiate<Settings>("managers/settings");
};

TEST_F(Audio, EveryEffectHasAPlayer) {
    for (const SoundEffectType type : EnumValues<SoundEffectType>()) {
        // The comparison relies on the enum's order: the values up to and including this one are
        // skipped.
        if (type > SoundEffectType::WateryLevelBackgroundMusic) {
            PlaySound(type);
            EXPECT_EQ(AudioListener::TimesPlayed(EnumName(type)), 1) << EnumName(type);
        }
    }
}

TEST_F(Audio, ABurstOfOneSoundPlaysOnceAndNoneWhileSwitchedOff) {
    PlaySound(SoundEffectType::WoodPop1);
    RunFrames();
    PlaySound(SoundEffectType::WoodPop1);
    EXPECT_EQ(AudioListener::TimesPlayed("WoodPop1"), 1);

    settings->ToggleSetting(Settings::SettingType::Sound);
    audio->CheckSoundSettings();
    // Long enough that the silence comes from the setting and not from the limit on quick repeats.
    RunSeconds(0.2f);
    PlaySound(SoundEffectType::WoodPop1);
    EXPECT_EQ(AudioListener::TimesPlayed("WoodPop1"), 1);
    // The default of 1 differs from the expected 0, so a value that was never stored fails here.
    EXPECT_EQ(QZPlayerPrefs::GetInt("Sound", 1), 0);
}

TEST_F(Audio, DropsRiseThroughEightPitchesAndStartOverAfterAPause) {
    const auto dropAfter = [this](float seconds) {
        RunSeconds(seconds);
        audio->PlayBubbleDropSound();
        return AudioListener::History().back().pitch;
    };
    for (int drop = 0; drop < 10; ++drop) {
        // The pitch goes from 1 to 1.35 in steps of 0.05, and the ninth drop is back at 1.
        EXPECT_FLOAT_EQ(dropAfter(0.1f), 1 + 0.05f * static_cast<float>(drop % 8));
    }
    // Too soon after the last one, so the count stays at ten.
    dropAfter(0.02f);
    EXPECT_EQ(AudioListener::TimesPlayed("BubbleDrop"), 10);
    // Without the pause, the next step would have been 1.1.
    EXPECT_FLOAT_EQ(dropAfter(0.5f), 1);
}

TEST_F(Audio, ALoopThatIsStartedDuringItsFadeOutPlaysOn) {
    const auto source = audio->node->Find("Crusher")->Get<AudioSource>();
    audio->PlayLoopSoundEffect(SoundEffectType::CandyCrusherStage1, 0.5f);
    audio->PauseAllLoopSoundEffects();
    RunSeconds(0.1f);
    audio->PlayLoopSoundEffect(SoundEffectType::CandyCrusherStage1, 0.5f);
    // Longer than the fade takes, so a fade that was still running would have stopped the source
    // by now.
    RunSeconds(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);

    audio->PauseLoopSoundEffect(SoundEffectType::CandyCrusherStage1);
    RunSeconds(0.3f);
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
