#pragma once

#include "game/foundation/audio/sound_effect_type.h"
#include "game/foundation/singleton.h"

class BubbleDropSoundController;
class MusicManager;
class SoundManager;

/// Plays an effect once. Before the audio manager exists it does nothing.
void PlaySound(SoundEffectType type, float volume = 1, float pitch = 1);

/// The persistent audio manager: one player for the music, and several for effects, of which each type has one.
class SoundAndMusic : public Singleton<SoundAndMusic> {
public:
    bool IsMusicActive() const;
    bool IsSoundActive() const;
    /// Reads the music switch again, and starts the scene's tune or pauses.
    void CheckMusicSettings();
    void CheckSoundSettings();

    void PlayMusic(SoundEffectType musicType);
    void PauseMusic();
    void FadeMusic(bool isFadeIn, float duration);
    void FadeSounds(bool isFadeIn, float duration);
    void FadeSoundAndMusic(bool isFadeIn, float duration);

    void PlaySoundEffectOneShot(SoundEffectType type, float volume = 1, float pitch = 1);
    /// Plays nothing while the effect's player is busy.
    void TryToPlaySoundEffect(SoundEffectType type);
    void PlayLoopSoundEffect(SoundEffectType type, float volume = 1);
    void PauseLoopSoundEffect(SoundEffectType type);
    void PauseAllLoopSoundEffects();
    /// Spaced out, and rising in pitch through a series.
    void PlayBubbleDropSound();

    /// Stops the players whose sounds must not carry into the next scene.
    void TurnOffSoundManager();
    /// True pauses all output.
    void SetAudioListenerPauseState(bool isActive);

protected:
    void Awake() override;
    void Start() override;

private:
    /// Empty for a type that no player has.
    Ref<SoundManager> OwnerOf(SoundEffectType type) const;

    Ref<MusicManager> musicManager;
    Ref<BubbleDropSoundController> bubbleDropSoundController;
    std::vector<Ref<SoundManager>> soundManagers;
    std::map<SoundEffectType, Ref<SoundManager>> soundManagerDictionary;
};
