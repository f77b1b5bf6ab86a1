#pragma once

#include "engine/audio/audio_clip.h"
#include "game/foundation/singleton.h"

class AudioMixer;
class AudioSource;

namespace MiniGames {

/// The sound of a mini-game scene: its music and its alert play through the scene's mixer, whose levels fade with the
/// game, and its effects obey the player's sound switch.
class SoundAndMusic : public Singleton<SoundAndMusic> {
public:
    void Describe(Fields& fields) override;

    /// The player's switches as the main game's audio manager keeps them; off without it.
    static bool IsMusicActive();
    static bool IsSoundActive();
    /// Pauses the main game's music and sets the scene's music at once to this level, or silent while music is off.
    void Initialize(float volumeLevel);
    /// Fades a mixer channel to a level in decibels. A fade is skipped while music is off; an instant set always runs.
    void SetMusicVolume(const std::string& parameter, float value, float duration);
    /// The same, by the sound switch.
    void SetSoundVolume(const std::string& parameter, float value, float duration);
    void PlaySoundEffectOneShot(const AudioClip& clip, const Ref<AudioSource>& customSource = nullptr,
                                float volume = 1);
    void PlayWinSound() { PlaySoundEffectOneShot(winSound); }
    void PlayStampSound() { PlaySoundEffectOneShot(stampSound); }

    const Ref<AudioMixer>& Mixer() const { return audioMixer; }

private:
    void SetVolume(const std::string& parameter, float value, float duration, bool isSwitchOn);

    Ref<AudioMixer> audioMixer;
    Ref<AudioSource> effectsAudioSource;
    AudioClip winSound;
    AudioClip stampSound;
};

/// Fades a channel of a mixer in decibels; an instant set for a duration of 0.
void FadeMixerChannel(const Ref<AudioMixer>& mixer, const std::string& channel, float decibels, float duration,
                      float delay = 0);
/// For a scene's own mixer: a fade runs only while the main game's sound effects are on; an instant set always does.
void SetSceneMixerVolume(const Ref<AudioMixer>& mixer, const std::string& channel, float decibels, float duration,
                         float delay = 0);

} // namespace MiniGames
