#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/scene/component.h"

class AudioMixer;

/// Plays one main clip, and any number of overlapping one-shots. Volume, pitch, mute and pause apply to all of them,
/// also while they play. It runs on unscaled time and behaves the same with and without a sound device.
/// An inactive source plays nothing.
class AudioSource : public Component {
public:
    void Describe(Fields& fields) override;

    /// Plays the main clip from its start, or goes on if it is paused.
    void Play();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    /// Ends the main clip and the one-shots.
    void Stop();
    void Pause();
    void Resume();
    /// True while the main clip or a one-shot has not ended, and the source is not paused.
    bool IsPlaying() const;

    const AudioClip& Clip() const { return clip; }
    /// Another clip ends the one that is playing.
    void SetClip(const AudioClip& value);
    /// From 0 to 1.
    float Volume() const { return volume; }
    void SetVolume(float value);
    /// 2 is an octave up, at twice the speed.
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    /// Whether the main clip repeats.
    bool IsLooping() const { return loop; }
    void SetLooping(bool value);
    bool IsMuted() const { return mute; }
    void SetMuted(bool value);
    /// Plays through a channel of a mixer, whose level then scales the volume.
    void SetOutput(Ref<AudioMixer> mixer, std::string channel);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Playback {
        AudioOutput::Voice voice;
        float volumeScale = 1;
        float secondsLeft = 0;
        bool isMain = false;
    };

    void Begin(const AudioClip& sound, float volumeScale, bool isMain);
    void StopMainClip();
    bool IsHeld() const;
    void UpdateVoices();
    float MixerGain() const;

    AudioClip clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnEnable = false;
    Ref<AudioMixer> output;
    std::string outputChannel;

    bool isPaused = false;
    bool isAppPaused = false;
    std::vector<Playback> playbacks;
};
