/*
 * Plays clips from a list by index, either as the source's main clip or as one-shots, and runs an
 * endless tutorial talk as a coroutine. The named operations registered in Describe are thin
 * wrappers around the methods below. Nothing sounds until CheckSoundSettings has set isActive. The
 * talk, the main clip and the fades share one source, so starting or stopping one of them has to
 * settle the others first.
 */
#include "game/foundation/audio/other_sounds.h"

#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/storage/qz_player_prefs.h"

REGISTER_TYPE(OtherSounds);

namespace {

// Where each kind of clip lies in the list.
constexpr int ARROW_SOUNDS_END = 3;
constexpr int COIN_SOUNDS_END = 5;
constexpr int DEATH_SOUNDS_END = 12;

constexpr float QUIETEST_ARROW = 0.5f;
constexpr float BREATH_SECONDS = 1;
constexpr float HUSH_SECONDS = 0.2f;
constexpr float STOP_SECONDS = 0.5f;

} // namespace

void OtherSounds::Describe(Fields& fields) {
    fields("sounds", sounds);
    fields.Operation("CheckSoundSettings", [this] { CheckSoundSettings(); });
    fields.OperationWith<int>("PlaySound", [this](int soundId) { PlaySound(soundId); });
    fields.OperationWith<int>("PlayPowerUpSoundOneShot", [this](int soundId) { PlayOneShot(soundId, 1); });
    fields.OperationWith<float>("PlayRandomCoinSound",
                                [this](float volume) { PlayOneShot(Random::Range(0, COIN_SOUNDS_END), volume); });
    fields.OperationWith<float>("PlayRandomDeathSound", [this](float volume) {
        PlayOneShot(Random::Range(COIN_SOUNDS_END, DEATH_SOUNDS_END), volume);
    });
    fields.Operation("PlayRandomArrowSound",
                     [this] { PlayOneShot(Random::Range(0, ARROW_SOUNDS_END), Random::Range(QUIETEST_ARROW, 1.0f)); });
    fields.Operation("PlayTutorialSounds", [this] { PlayTutorialSounds(); });
    fields.Operation("StopTutorialSounds", [this] { StopTutorialSounds(); });
    fields.Operation("Stop", [this] { Stop(); });
}

void OtherSounds::CheckSoundSettings() {
    // As the sound switch of the settings shows it: on until the player turns it off.
    isActive = QZPlayerPrefs::GetBool(PlayerprefKeys::sound, true);
}

void OtherSounds::PlaySound(int soundId) {
    if (isActive) {
        source->Stop();
        // An index outside the list throws std::out_of_range, but only while the player is on,
        // since the switch is tested first.
        source->SetClip(sounds.at(soundId));
        source->Play();
    }
}

void OtherSounds::PlayOneShot(int soundId, float volume) {
    if (isActive) {
        source->PlayOneShot(sounds.at(soundId), volume);
    }
}

void OtherSounds::PlayTutorialSounds() {
    Tween::KillTarget(source);
    // StopTutorialSounds leaves the source at volume 0, so a new talk would be inaudible without
    // this. The fade is killed first, or it would go on lowering the volume.
    source->SetVolume(1);
    // Two talks at once would cut off each other's clips. The index is kept, so the new talk
    // carries on where the old one stopped.
    talk.Stop();
    talk = Talk();
}

Routine OtherSounds::Talk() {
    while (true) {
        PlaySound(tutorialSoundIndex);
        tutorialSoundIndex = (tutorialSoundIndex + 1) % static_cast<int>(sounds.size());
        // Another clip may have started during the breath. The loop then waits for that one as
        // well and takes a fresh breath, instead of cutting it off.
        do {
            co_await WaitWhile([this] { return source && source->IsPlaying(); });
            co_await DelaySeconds(BREATH_SECONDS);
        } while (source->IsPlaying());
    }
}

void OtherSounds::StopTutorialSounds() {
    // The talk ends before the fade, so it cannot start another clip while the source goes quiet.
    talk.Stop();
    FadeVolume(source, 0, HUSH_SECONDS);
}

void OtherSounds::Stop() {
    if (source->IsPlaying()) {
        FadeVolume(source, 0, STOP_SECONDS).OnComplete([this] {
            // The clip is dropped only once it is silent, and the volume is then restored for the
            // next one.
            source->SetClip({});
            source->SetVolume(1);
        });
    }
}
