#pragma once

#include "engine/audio/audio_source.h"

/// A player for clips by their place in a list, and for a character's babble. Assets bind its operations.
class OtherSounds : public Component {
public:
    void Describe(Fields& fields) override;

    /// It is silent until this has found the sound switch on.
    void CheckSoundSettings();
    void PlaySound(int soundId);
    void PlayOneShot(int soundId, float volume);
    /// Plays one clip after another, with a breath between them.
    void PlayTutorialSounds();
    void StopTutorialSounds();
    /// Fades out.
    void Stop();

protected:
    void Awake() override { source = node->Get<AudioSource>(); }

private:
    Routine Talk();

    std::vector<AudioClip> sounds;
    Ref<AudioSource> source;
    bool isActive = false;
    int tutorialSoundIndex = 1;
    Routine talk;
};
