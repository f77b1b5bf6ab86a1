/*
 * Sets and fades the named channels of a mini-game scene's mixer and plays its one-shot effects.
 * The fades end in one tween helper that works on the mixer directly, while the functions in front
 * of it decide from the main game's music or sound switch whether a timed fade may run. An instant
 * set passes that check, so a channel can be silenced even while its switch is off.
 */
#include "game/minigames/common/sound_and_music.h"

#include "engine/animation/tween.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(MiniGames::SoundAndMusic);

namespace MiniGames {

namespace {

constexpr char MUSIC_CHANNEL[] = "BackgroundMusic";
constexpr char ALERT_CHANNEL[] = "Alert";

} // namespace

void SetSceneMixerVolume(const Ref<AudioMixer>& mixer, const std::string& channel, float decibels, float duration,
                         float delay) {
    const Ref<::SoundAndMusic>& main = ::SoundAndMusic::Instance();
    // Without the main audio manager the switch counts as off, so a timed fade is dropped, while a
    // call with duration 0 still goes through.
    if (duration > 0 && !(main && main->IsSoundActive())) {
        return;
    }
    FadeMixerChannel(mixer, channel, decibels, duration, delay);
}

void FadeMixerChannel(const Ref<AudioMixer>& mixer, const std::string& channel, float decibels, float duration,
                      float delay) {
    if (!mixer) {
        return;
    }
    // The id joins node name and channel, for example "Mixer/Alert", so a new call replaces the
    // running fade of that channel and leaves the mixer's other channels alone.
    const std::string id = mixer->node->Name() + "/" + channel;
    Tween::KillId(id);
    // A duration of 0 with a delay above 0 does not return here: the tween below then sets the
    // level after the wait.
    if (duration <= 0 && delay <= 0) {
        mixer->SetFloat(channel, decibels);
        return;
    }
    // The starting level is read at the time of the call, before any delay has passed.
    Tween::Value(mixer, mixer->GetFloat(channel), decibels, duration,
                 [mixer, channel](float value) {
                     if (mixer) {
                         mixer->SetFloat(channel, value);
                     }
                 })
        .SetDelay(delay)
        .SetEase(Ease::Linear)
        .Unscaled()
        .SetId(id);
}

void SoundAndMusic::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("audioMixer", audioMixer);
    fields.Required("effectsAudioSource", effectsAudioSource);
    fields("winSound", winSound);
    fields("stampSound", stampSound);
}

bool SoundAndMusic::IsMusicActive() {
    const Ref<::SoundAndMusic>& main = ::SoundAndMusic::Instance();
    return main && main->IsMusicActive();
}

bool SoundAndMusic::IsSoundActive() {
    const Ref<::SoundAndMusic>& main = ::SoundAndMusic::Instance();
    return main && main->IsSoundActive();
}

void SoundAndMusic::Initialize(float volumeLevel) {
    if (const Ref<::SoundAndMusic>& main = ::SoundAndMusic::Instance()) {
        main->PauseMusic();
    }
    // Duration 0 makes both sets immediate, so they replace fades that still run and take effect
    // whatever the switches say.
    FadeMixerChannel(audioMixer, MUSIC_CHANNEL, IsMusicActive() ? volumeLevel : AudioMixer::SILENT_DB, 0);
    FadeMixerChannel(audioMixer, ALERT_CHANNEL, AudioMixer::SILENT_DB, 0);
}

void SoundAndMusic::SetMusicVolume(const std::string& parameter, float value, float duration) {
    SetVolume(parameter, value, duration, IsMusicActive());
}

void SoundAndMusic::SetSoundVolume(const std::string& parameter, float value, float duration) {
    SetVolume(parameter, value, duration, IsSoundActive());
}

void SoundAndMusic::SetVolume(const std::string& parameter, float value, float duration, bool isSwitchOn) {
    if (duration > 0 && !isSwitchOn) {
        return;
    }
    FadeMixerChannel(audioMixer, parameter, value, duration);
}

void SoundAndMusic::PlaySoundEffectOneShot(const AudioClip& clip, const Ref<AudioSource>& customSource, float volume) {
    if (!IsSoundActive() || !clip) {
        return;
    }
    const Ref<AudioSource>& source = customSource ? customSource : effectsAudioSource;
    source->PlayOneShot(clip, volume);
}

} // namespace MiniGames
