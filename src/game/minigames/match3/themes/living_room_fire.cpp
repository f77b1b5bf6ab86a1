/*
 * Turns level events into animation and sound for the burning room. Start silences the fire's
 * channel and lets it swell after a delay, and state changes freeze or run the main animator.
 * Completing the level triggers the extinguishing animation; the rest of the ending is exposed as
 * named operations in Describe, and OnPutOutTheFireAnimationComplete hands over to the base
 * class's Finish.
 */
#include "game/minigames/match3/themes/living_room_fire.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"

REGISTER_TYPE(MiniGames::Match3::LivingRoomFire::MiniGameAnimator);

namespace MiniGames::Match3::LivingRoomFire {

using Common::GameState;

namespace {

constexpr int FIRE_CATCHES_MS = 2000;
constexpr float FIRE_DB = -5;
constexpr float ROOM_CALM_ALPHA = 0.1f;

void StopEmitting(const Ref<Node>& root) {
    for (const Ref<ParticleSystem>& particles : root->GetAllInChildren<ParticleSystem>(true)) {
        particles->Settings().emit = false;
    }
}

} // namespace

void MiniGameAnimator::Describe(Fields& fields) {
    ThemeAnimator::Describe(fields);
    fields.Required("mainAnimator", mainAnimator);
    fields.Required("characterAnimator", characterAnimator);
    fields.Required("redBackground", redBackground);
    // The strings, not the method names, are the keys of these operations, so a changed string
    // cuts off whatever refers to it.
    fields.Operation("PlayFireExtinguisherSound", [this] { PlayFireExtinguisherSound(); });
    fields.Operation("ChangeRoomColor", [this] { ChangeRoomColor(); });
    fields.OperationWith<std::string>("StopParticleSystem",
                                      [this](const std::string& system) { StopParticleSystem(system); });
    fields.Operation("OnPutOutTheFireAnimationComplete", [this] { OnPutOutTheFireAnimationComplete(); });
}

void MiniGameAnimator::Start() {
    const std::optional<bool> soundOn = SoundEffectsOn();
    if (!soundOn) {
        return;
    }
    if (*soundOn) {
        SetAudioMixerVolume("Volume", 0, 0);
        // Silence comes first so that StartFire has something to fade in from: after 2 seconds the
        // channel rises to -5 dB over 0.4 seconds.
        SetAudioMixerVolume("Fire", AudioMixer::SILENT_DB, 0);
        StartFire();
    } else {
        SetAudioMixerVolume("Volume", AudioMixer::SILENT_DB, 0);
    }
}

Task MiniGameAnimator::StartFire() {
    co_await Delay(FIRE_CATCHES_MS, Lifetime());
    SetAudioMixerVolume("Fire", FIRE_DB, 0.4f);
}

void MiniGameAnimator::SetTriggerOnCharacterAnimator(const std::string& key) {
    characterAnimator->SetTrigger(key);
}

void MiniGameAnimator::Move(int /*levelIndex*/) {
    mainAnimator->SetTrigger("Move");
}

// A win or a pause leaves characterAnimator running, while a loss stops both animators and fades
// the sound out over 2 seconds.
void MiniGameAnimator::CheckAnimation(GameState state) {
    if (state == GameState::Playing) {
        mainAnimator->SetSpeed(1);
    } else if (state == GameState::Win || state == GameState::Paused) {
        mainAnimator->SetSpeed(0);
    } else if (state == GameState::Lose) {
        characterAnimator->SetSpeed(0);
        mainAnimator->SetSpeed(0);
        SetAudioMixerVolume("Volume", AudioMixer::SILENT_DB, 2);
    }
}

void MiniGameAnimator::OnLevelCompleted(int /*levelIndex*/) {
    // CheckAnimation sets the speed to 0 on a win, and at that speed the triggered animation would
    // not advance.
    mainAnimator->SetSpeed(1);
    mainAnimator->SetTrigger("PutOutTheFire");
}

void MiniGameAnimator::PlayFireExtinguisherSound() {
    // A crossfade that starts no clip itself: the extinguisher is at full level after 1 second,
    // while the fire takes 3 to die away beneath it.
    SetAudioMixerVolume("Fire", AudioMixer::SILENT_DB, 3);
    SetAudioMixerVolume("FireExtinguisher", 0, 1);
}

void MiniGameAnimator::ChangeRoomColor() {
    // The fade ends at an alpha of 0.1 rather than 0, so a faint tint stays.
    Tween::Fade(redBackground, ROOM_CALM_ALPHA, 1);
}

void MiniGameAnimator::StopParticleSystem(const std::string& system) {
    if (const Ref<Node> found = node->Find(system)) {
        StopEmitting(found);
    } else {
        Log::Error("The fire has no particle system {}", system);
    }
}

Task MiniGameAnimator::OnPutOutTheFireAnimationComplete() {
    // This theme calls Finish only from here, so the finish flag that Finish clears depends on
    // this operation being run.
    SetAudioMixerVolume("FireExtinguisher", AudioMixer::SILENT_DB, 0.5f);
    co_await Finish();
}

} // namespace MiniGames::Match3::LivingRoomFire
