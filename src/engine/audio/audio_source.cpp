/*
 * Keeps a list of playbacks, each a voice on the output together with its own count of the seconds
 * left. Begin adds to the list, Update counts down and removes what has ended, and Stop empties
 * it. The count, not the device, decides what IsPlaying says. Setters change a field and then pass
 * the whole state to all voices through UpdateVoices.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"

namespace {

// Keeps the countdown in Update moving: at a pitch of 0 a sound would never end.
constexpr float LOWEST_PITCH = 0.05f;

} // namespace

REGISTER_TYPE(AudioSource);

void AudioSource::Describe(Fields& fields) {
    fields("clip", clip);
    fields("volume", volume);
    fields("pitch", pitch);
    fields("loop", loop);
    fields("mute", mute);
    fields("playOnEnable", playOnEnable);
    fields("output", output);
    fields("outputChannel", outputChannel);
    fields.Operation("Play", [this] { Play(); });
    fields.Operation("Stop", [this] { Stop(); });
}

void AudioSource::Play() {
    // Has to be read before Resume, which clears isPaused.
    const bool resumes = isPaused && std::ranges::any_of(playbacks, &Playback::isMain);
    Resume();
    if (!resumes) {
        // Only the main clip restarts; one-shots play on beside it.
        StopMainClip();
        Begin(clip, 1, true);
    }
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    Begin(oneShot, std::max(volumeScale, 0.0f), false);
}

void AudioSource::Stop() {
    playbacks.clear();
    isPaused = false;
}

void AudioSource::Pause() {
    // With nothing playing there is nothing to pause, and a later one-shot must not start out
    // held.
    isPaused = !playbacks.empty();
    UpdateVoices();
}

void AudioSource::Resume() {
    isPaused = false;
    UpdateVoices();
}

bool AudioSource::IsPlaying() const {
    return !isPaused && std::ranges::any_of(playbacks, [](const Playback& one) { return one.secondsLeft > 0; });
}

void AudioSource::SetClip(const AudioClip& value) {
    // Setting the same clip again leaves it playing.
    if (clip != value) {
        StopMainClip();
        clip = value;
    }
}

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    UpdateVoices();
}

void AudioSource::SetPitch(float value) {
    pitch = std::max(value, LOWEST_PITCH);
    UpdateVoices();
}

void AudioSource::SetLooping(bool value) {
    loop = value;
    UpdateVoices();
}

void AudioSource::SetMuted(bool value) {
    mute = value;
    UpdateVoices();
}

void AudioSource::SetOutput(Ref<AudioMixer> mixer, std::string channel) {
    output = std::move(mixer);
    outputChannel = std::move(channel);
    UpdateVoices();
}

float AudioSource::MixerGain() const {
    return output ? output->Gain(outputChannel) : 1;
}

void AudioSource::OnEnable() {
    // Read before Play, so that a sound begun during an application pause starts held.
    isAppPaused = FrameLoop::IsPaused();
    if (playOnEnable) {
        Play();
    }
}

void AudioSource::Update() {
    // Mixer levels and the listener's pause change without notice to the source, so they are
    // picked up here every frame.
    UpdateVoices();
    if (IsHeld()) {
        return;
    }
    for (Playback& playback : playbacks) {
        // Judged before the countdown: a main clip that has already run out does not start over
        // when looping is switched on late.
        const bool repeats = playback.isMain && loop && playback.secondsLeft > 0;
        // A higher pitch uses up the clip faster: at pitch 2, a frame of 0.1 seconds takes 0.2
        // from it.
        playback.secondsLeft -= Time::UnscaledDelta() * pitch;
        if (repeats && playback.secondsLeft <= 0) {
            // Carries the overshoot into the next round: a 2-second clip at -0.2 goes on with 1.8
            // left. The remainder covers frames longer than the clip, as -4.5 gives 1.5.
            playback.secondsLeft = clip.Seconds() + std::fmod(playback.secondsLeft, clip.Seconds());
        }
    }
    // After a long frame the clock is ahead of the device, which is then left to finish.
    std::erase_if(playbacks, [](const Playback& one) { return one.secondsLeft <= 0 && !one.voice.IsSounding(); });
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnApplicationPause(bool paused) {
    isAppPaused = paused;
    UpdateVoices();
}

void AudioSource::Begin(const AudioClip& sound, float volumeScale, bool isMain) {
    if (!sound || !IsActiveAndEnabled()) {
        return;
    }
    playbacks.push_back({AudioOutput::Voice(sound.Wave()), volumeScale, sound.Seconds(), isMain});
    // Gives the new voice its first settings, which start it unless the source is held.
    UpdateVoices();
    if (!mute) {
        // Recorded with or without a sound device, with the volume as asked for, before the output
        // limits it.
        AudioListener::Record({sound.Name(), volume * volumeScale * MixerGain(), pitch});
    }
}

void AudioSource::StopMainClip() {
    std::erase_if(playbacks, [](const Playback& one) { return one.isMain; });
}

bool AudioSource::IsHeld() const {
    return isPaused || isAppPaused || AudioListener::IsPaused();
}

void AudioSource::UpdateVoices() {
    for (Playback& playback : playbacks) {
        playback.voice.Set({.gain = mute ? 0 : volume * playback.volumeScale * MixerGain(),
                            .pitch = pitch,
                            .loop = loop && playback.isMain,
                            .paused = IsHeld()});
    }
}
