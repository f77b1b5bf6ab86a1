/*
 * Sets the levels of the scene's mixer and of the shared minigame music as the game state changes.
 * On start the mixer's channels rise, or the top one is silenced at once when sound is off. From
 * then on state signals drive everything: a win or loss fades the music, and the mixer follows at
 * once on a win but only at the end of the game on a loss. The signal subscription lasts while the
 * component is enabled.
 */
#include "game/minigames/pullthepin/scene_sound.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/signals.h"
#include "game/minigames/common/mini_game_framework.h"
#include "game/minigames/common/sound_and_music.h"

REGISTER_TYPE(MiniGames::PullThePin::MiniGameAnimator);

namespace MiniGames::PullThePin {

using Common::GameState;

namespace {

constexpr char VOLUME[] = "Volume";
constexpr char SHIVER[] = "CharacterShiver";
constexpr char MUSIC[] = "BackgroundMusic";
constexpr float RISE_SECONDS = 0.5f;
constexpr float RISE_DELAY = 0.5f;
constexpr float FADE_SECONDS = 2;
constexpr int RELIEF_DELAY_MS = 300;

bool IsSoundOn() {
    // The leading `::` picks the global class, which holds the player's sound setting.
    const Ref<::SoundAndMusic>& main = ::SoundAndMusic::Instance();
    return main && main->IsSoundActive();
}

void FadeMusicOut() {
    if (const Ref<SoundAndMusic>& sound = SoundAndMusic::Instance()) {
        sound->SetMusicVolume(MUSIC, AudioMixer::SILENT_DB, FADE_SECONDS);
    }
}

} // namespace

void MiniGameAnimator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("audioMixer", audioMixer);
    fields.Required("effectsAudioSource", effectsAudioSource);
    fields("reliefSound", reliefSound);
}

void MiniGameAnimator::Start() {
    if (!::SoundAndMusic::Instance()) {
        return;
    }
    if (!IsSoundOn()) {
        // The zero duration matters: an instant set still works with sound off, where a fade would
        // not run.
        SetAudioMixerVolume(VOLUME, AudioMixer::SILENT_DB, 0);
        return;
    }
    SetAudioMixerVolume(SHIVER, 0, RISE_SECONDS, RISE_DELAY);
    SetAudioMixerVolume(VOLUME, 0, RISE_SECONDS, RISE_DELAY);
}

void MiniGameAnimator::OnEnable() {
    Signals::MiniGames::Signal::OnGameStateChanged.Subscribe(this, &MiniGameAnimator::CheckAnimation);
}

void MiniGameAnimator::OnDisable() {
    Signals::MiniGames::Signal::OnGameStateChanged.Unsubscribe(this);
}

// States are compared as whole values, not tested bit by bit. `Lose` alone fades just the music;
// the mixer waits for `Lose | GameEnded`.
void MiniGameAnimator::CheckAnimation(GameState state) {
    if (state == GameState::Lose) {
        FadeMusicOut();
    } else if (state == GameState::Win) {
        FadeMusicOut();
        SetAudioMixerVolume(VOLUME, AudioMixer::SILENT_DB, FADE_SECONDS);
        PlayRelief();
    } else if (state == (GameState::Lose | GameState::GameEnded)) {
        SetAudioMixerVolume(VOLUME, AudioMixer::SILENT_DB, FADE_SECONDS);
    }
}

void MiniGameAnimator::SetAudioMixerVolume(const std::string& parameter, float value, float duration, float delay) {
    SetSceneMixerVolume(audioMixer, parameter, value, duration, delay);
}

Task MiniGameAnimator::PlayRelief() {
    co_await Delay(RELIEF_DELAY_MS, Lifetime());
    // The component may have gone or sound been switched off during the 300 ms, so both are
    // checked before members are used.
    if (!IsAlive() || !IsSoundOn()) {
        co_return;
    }
    if (const Ref<SoundAndMusic>& sound = SoundAndMusic::Instance()) {
        sound->PlaySoundEffectOneShot(reliefSound, effectsAudioSource, 1);
    }
}

} // namespace MiniGames::PullThePin
