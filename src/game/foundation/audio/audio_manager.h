#pragma once

#include "engine/animation/tween.h"
#include "engine/audio/audio_source.h"
#include "game/foundation/audio/sound_effect_type.h"

/// Fades a source, in place of any fade that is running on it.
Tween FadeVolume(const Ref<AudioSource>& source, float volume, float duration);

/// A player: the audio source on its node, and the sounds that go through it. While switched off it ignores every call.
class AudioManager : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize();

    const std::vector<SoundEffectType>& SoundEffects() const { return soundEffects; }
    bool IsActive() const { return isActive; }
    /// Plays a sound from its start as the main clip.
    void PlaySound(SoundEffectType type);
    /// To the player's own volume, or to silence.
    void Fade(bool isFadeIn, float duration);

protected:
    static AudioClip ClipOf(SoundEffectType type) { return AudioClip::Named(EnumName(type)); }

    Ref<AudioSource> source;
    bool isActive = false;

private:
    std::vector<SoundEffectType> soundEffects;
    float defaultVolume = 1;
};

class MusicManager : public AudioManager {
public:
    /// Reads the music switch, and starts the scene's tune or pauses.
    void CheckMusicState();
    void Pause() { source->Pause(); }
};

class SoundManager : public AudioManager {
public:
    void Describe(Fields& fields) override;

    void CheckSoundState();
    /// The pitch also applies to whatever else this player is playing.
    void TryToPlaySoundEffectOneShot(SoundEffectType type, float volume, float pitch);
    void TryToPlaySoundEffect(SoundEffectType type);
    void PlayLoop(SoundEffectType type, float volume);
    void PauseLoop();
    bool IsLooping() const { return source->IsLooping(); }
    void TurnOffForSceneLoad();

private:
    bool ClaimTurn(SoundEffectType type);

    /// The least game time between two one-shots of a sound: for all of this player's, and for single ones.
    float repeatThreshold = 0;
    std::map<SoundEffectType, float> repeatThresholds;
    bool turnOffOnSceneLoad = false;
    std::map<SoundEffectType, double> playTimes;
};

/// Spaces out the sound of landing bubbles, and raises its pitch through a series.
class BubbleDropSoundController : public Component {
public:
    void Describe(Fields& fields) override;
    void TryToPlaySoundEffectOneShot();

private:
    /// The least time between two drops, and the pause that ends a series.
    float minThreshold = 0;
    float maxThreshold = 0;
    int index = 0;
    double currentTime = 0;
};
