/*
 * Runs the saw chase and the sequence that ends it. While the level runs, the character's movement
 * and the saw's are started together and share one speed, which state changes set to 1 or 0.
 * Completing the level starts StopTheSaw, which opens the mask, waits for PullTheLever, then spins
 * the blade down while lights, sound and particles fade. The end of the spin-down calls the base
 * class's Finish.
 */
#include "game/minigames/match3/themes/saw_in_the_mine.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/fields.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"

REGISTER_TYPE(MiniGames::Match3::SawInTheMine::MiniGameAnimator);

namespace MiniGames::Match3::SawInTheMine {

using Common::GameState;

namespace {

constexpr float MASK_ALPHA = 0.9f;
constexpr int LEVER_SOUND_DELAY_MS = 200;
constexpr int LEVER_PULL_MS = 1300;
/// Where the lever goes off screen once pulled, in canvas units from the story's centre.
constexpr float LEVER_GONE_X = -1500;
constexpr float LEVER_GONE_SECONDS = 0.5f;
constexpr float SPIN_DOWN_SECONDS = 2;
constexpr float LIGHTS_OUT_SECONDS = 2;
constexpr float PARTICLE_LIFE_CAP = 2;

Ref<GameUIController> LevelHud() {
    // The leading :: picks the global class, whatever the enclosing namespaces declare under the
    // same name. Without a level the result is null, so callers test it before use.
    const Ref<::GameManager>& level = ::GameManager::Instance();
    return level ? level->gameUIController : nullptr;
}

} // namespace

void MiniGameAnimator::Describe(Fields& fields) {
    ThemeAnimator::Describe(fields);
    // The animators and leverObject are used without a null check, hence Required. An empty list
    // of lights or particles merely gives its loop in StopTheSaw nothing to do.
    fields.Required("characterMoveAnimator", characterMoveAnimator);
    fields.Required("characterStateAnimator", characterStateAnimator);
    fields.Required("sawMoveAnimator", sawMoveAnimator);
    fields.Required("sawTurnAnimator", sawTurnAnimator);
    fields("sawLights", sawLights);
    fields.Required("leverAnimator", leverAnimator);
    fields.Required("leverObject", leverObject);
    fields("sawMoveParticles", sawMoveParticles);
    fields("leverSound", leverSound);
    fields("sawStopSound", sawStopSound);
}

void MiniGameAnimator::Start() {
    const std::optional<bool> soundOn = SoundEffectsOn();
    if (!soundOn) {
        return;
    }
    if (*soundOn) {
        SetAudioMixerVolume("Volume", 0, 0);
        // AnimateHelpText raises this channel by 5 dB a time up to this theme's ceiling of 5: from
        // -6 to -1, then 4, then 5, where it stays.
        SetAudioMixerVolume("SawMove", -6, 0);
        SetAudioMixerVolume("Quake", -1, 0);
    } else {
        SetAudioMixerVolume("Volume", AudioMixer::SILENT_DB, 0);
    }
}

void MiniGameAnimator::SetTriggerOnCharacterAnimator(const std::string& key) {
    characterStateAnimator->SetTrigger(key);
}

void MiniGameAnimator::Move(int /*levelIndex*/) {
    characterMoveAnimator->SetTrigger("Move");
    sawMoveAnimator->SetTrigger("Start");
}

void MiniGameAnimator::SetMovingSpeed(float speed) {
    // Both animators get the same speed so that the distance between character and saw stays as
    // animated.
    characterMoveAnimator->SetSpeed(speed);
    sawMoveAnimator->SetSpeed(speed);
}

// sawTurnAnimator is not touched here, so the blade keeps turning through a pause, a win or a loss
// until StopTheSaw slows it.
void MiniGameAnimator::CheckAnimation(GameState state) {
    if (state == GameState::Playing) {
        SetMovingSpeed(1);
    } else if (state == GameState::Win || state == GameState::Paused) {
        SetMovingSpeed(0);
    } else if (state == GameState::Lose) {
        characterStateAnimator->SetSpeed(0);
        SetMovingSpeed(0);
        SetAudioMixerVolume("Volume", AudioMixer::SILENT_DB, 2);
    }
}

void MiniGameAnimator::OnLevelCompleted(int /*levelIndex*/) {
    // The task is not awaited, so the handler does not wait for the sequence to end.
    StopTheSaw();
}

// Takes about 2 seconds in all: 0.2 until the sound, 1.3 for the pull and 0.5 for the slide off
// screen. StopTheSaw waits for the whole of it before the saw slows.
Task MiniGameAnimator::PullTheLever() {
    leverObject->SetActive(true);
    leverAnimator->SetTrigger("Close");
    co_await Delay(LEVER_SOUND_DELAY_MS, Lifetime());
    PlayEffect(leverSound);
    co_await Delay(LEVER_PULL_MS, Lifetime());
    co_await Tween::AnchorPosX(leverObject, LEVER_GONE_X, LEVER_GONE_SECONDS).SetEase(Ease::InBack).Await(Lifetime());
}

Task MiniGameAnimator::StopTheSaw() {
    if (const Ref<GameUIController> hud = LevelHud()) {
        hud->OpenMask(MASK_ALPHA);
    }
    co_await PullTheLever();
    // The object may have gone during the wait, so this check comes before any member is used
    // again.
    if (!IsAlive()) {
        co_return;
    }
    // The HUD is looked up afresh because the level may have changed while the lever moved.
    if (const Ref<GameUIController> hud = LevelHud()) {
        hud->CloseMask();
    }
    sawTurnAnimator->SetSpeed(1);
    // The callback holds its own reference to the animator instead of reading it through this.
    // Finish starts when the speed reaches 0, about 4 seconds after the level was completed.
    Tween::Value(sawTurnAnimator, 1.0f, 0.0f, SPIN_DOWN_SECONDS, [spin = sawTurnAnimator](float speed) {
        if (spin) {
            spin->SetSpeed(speed);
        }
    }).OnComplete(this, [this] { Finish(); });
    for (const Ref<Image>& light : sawLights) {
        Tween::Fade(light, 0, LIGHTS_OUT_SECONDS);
    }
    SetAudioMixerVolume("SawMove", AudioMixer::SILENT_DB, 0.3f);
    SetAudioMixerVolume("Quake", AudioMixer::SILENT_DB, 1.5f);
    PlayEffect(sawStopSound);
    for (const Ref<ParticleSystem>& particles : sawMoveParticles) {
        // The running particles die out; no new ones outlive the cap.
        particles->Pause();
        ParticleSettings& settings = particles->Settings();
        settings.loop = false;
        // The maximum is capped first and the minimum then held to it, so the range cannot turn
        // over: 3 to 5 becomes 2 to 2, and 1 to 5 becomes 1 to 2.
        settings.life.max = std::min(settings.life.max, PARTICLE_LIFE_CAP);
        settings.life.min = std::min(settings.life.min, settings.life.max);
        particles->Play();
    }
}

} // namespace MiniGames::Match3::SawInTheMine
