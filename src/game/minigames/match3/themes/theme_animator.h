#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "game/minigames/common/game_state.h"

class AudioMixer;
class AudioSource;
class Text;

namespace MiniGames::Match3 {

/// The little story above a themed board. It follows the game: it starts with the level, freezes with a pause, a win
/// or a loss, tells its ending when the level is completed, and then lets the game finish. Its scene has a mixer of its
/// own, with a top channel "Volume" and a channel for the threat.
class ThemeAnimator : public Component {
public:
    void Describe(Fields& fields) override;

    /// Tweens a channel of the scene's mixer, in decibels. A fade runs only while sound effects are on; an instant set
    /// always does.
    void SetAudioMixerVolume(const std::string& parameter, float value, float duration, float delay = 0);
    /// The help text pops up and goes, the threat grows louder, and the cry for help sounds.
    void AnimateHelpText();
    virtual void SetTriggerOnCharacterAnimator(const std::string& key) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void Move(int levelIndex) = 0;
    virtual void CheckAnimation(Common::GameState state) = 0;
    virtual void OnLevelCompleted(int levelIndex) = 0;
    /// The channel the help text raises, and the level it stops at.
    virtual const char* ThreatChannel() const = 0;
    virtual float ThreatCeiling() const = 0;

    /// The ending's last beat: relief, the story's sound fades, and the game may finish.
    Task Finish();
    void PlayEffect(const AudioClip& clip);
    /// True when the main game's audio manager exists, and then whether its sound effects are on.
    static std::optional<bool> SoundEffectsOn();

    Ref<Text> helpText;
    Ref<AudioMixer> audioMixer;
    Ref<AudioSource> effectsAudioSource;
    AudioClip helpSound;
    AudioClip reliefSound;
};

} // namespace MiniGames::Match3
