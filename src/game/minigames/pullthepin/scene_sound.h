#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "game/minigames/common/game_state.h"

class AudioMixer;
class AudioSource;

namespace MiniGames::PullThePin {

/// The scene's own sound: the waiting friend's shiver rises with the level, a win brings relief and a loss lets it
/// all die away. Its mixer has a top channel "Volume" and the channel "CharacterShiver".
class MiniGameAnimator : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckAnimation(Common::GameState state);
    /// A fade runs only while sound effects are on; an instant set always does.
    void SetAudioMixerVolume(const std::string& parameter, float value, float duration, float delay = 0);
    Task PlayRelief();

    Ref<AudioMixer> audioMixer;
    Ref<AudioSource> effectsAudioSource;
    AudioClip reliefSound;
};

} // namespace MiniGames::PullThePin
