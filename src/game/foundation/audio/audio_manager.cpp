/*
 * Plays sound through one audio source per player: a tune chosen by scene for music, and one-shots
 * or loops for effects. The two Check methods copy the saved music and sound switches into
 * isActive, and playing consults only that copy, so a changed switch has no effect until they run
 * again. Initialize must come first, because it fetches the source that the other player methods
 * use without a check. Every fade goes through FadeVolume, which makes the source itself the
 * tween's target so that a later call can find and kill it.
 */
#include "game/foundation/audio/audio_manager.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"

REGISTER_TYPE(MusicManager);
REGISTER_TYPE(SoundManager);
REGISTER_TYPE(BubbleDropSoundController);

namespace {

constexpr float LOOP_FADE_SECONDS = 0.25f;
constexpr float DROP_VOLUME = 0.25f;
constexpr float DROP_PITCH_STEP = 0.05f;
constexpr int DROP_SERIES_LENGTH = 8;

SoundEffectType TuneOfScene() {
    if (SceneLoader::ActiveName() == "Menu") {
        return SoundEffectType::MenuBackgroundMusic;
    }
    const bool isWatery = GameManager::Instance() && GameManager::Instance()->gameMode == GameMode::Watery;
    return isWatery ? SoundEffectType::WateryLevelBackgroundMusic : SoundEffectType::LevelBackgroundMusic;
}

} // namespace

void AudioManager::Describe(Fields& fields) {
    fields("soundEffects", soundEffects);
}

void AudioManager::Initialize() {
    source = node->Get<AudioSource>();
    // The volume found here is what every later fade-in returns to, so this must run before
    // anything fades the source.
    defaultVolume = source->Volume();
}

void AudioManager::PlaySound(SoundEffectType type) {
    if (isActive) {
        source->Stop();
        source->SetClip(ClipOf(type));
        source->Play();
    }
}

void AudioManager::Fade(bool isFadeIn, float duration) {
    if (isActive) {
        FadeVolume(source, isFadeIn ? defaultVolume : 0, duration);
    }
}

Tween FadeVolume(const Ref<AudioSource>& source, float volume, float duration) {
    // Two tweens on one source would both write its volume. The new one starts from whatever level
    // the killed one had reached.
    Tween::KillTarget(source);
    return Tween::Value(source, source->Volume(), volume, duration, [source](float value) { source->SetVolume(value); })
        .SetTarget(source);
}

void MusicManager::CheckMusicState() {
    isActive = QZPlayerPrefs::GetBool(PlayerprefKeys::music, true);
    if (isActive && SceneLoader::ActiveName() != "LoadingScene") {
        PlaySound(TuneOfScene());
    } else {
        Pause();
    }
}

void SoundManager::Describe(Fields& fields) {
    AudioManager::Describe(fields);
    fields("repeatThreshold", repeatThreshold);
    fields("repeatThresholds", repeatThresholds);
    fields("turnOffOnSceneLoad", turnOffOnSceneLoad);
}

void SoundManager::CheckSoundState() {
    isActive = QZPlayerPrefs::GetBool(PlayerprefKeys::sound, true);
    // Once switched off, the player would ignore the call that ends its loop.
    if (!isActive && IsLooping()) {
        source->Stop();
    }
}

bool SoundManager::ClaimTurn(SoundEffectType type) {
    // A sound's own threshold replaces the shared one, even when it is shorter.
    const auto own = repeatThresholds.find(type);
    const float threshold = own != repeatThresholds.end() ? own->second : repeatThreshold;
    // With a threshold of 0.1 and a last play at 5.0, a call at 5.05 is refused and one at 5.2 is
    // granted. A refusal leaves the stored time alone, so a steady stream of calls still gets
    // through now and then.
    if (const auto last = playTimes.find(type); last != playTimes.end() && Time::Elapsed() < last->second + threshold) {
        return false;
    }
    playTimes[type] = Time::Elapsed();
    return true;
}

void SoundManager::TryToPlaySoundEffectOneShot(SoundEffectType type, float volume, float pitch) {
    if (!isActive) {
        return;
    }
    source->SetPitch(pitch);
    if (ClaimTurn(type)) {
        source->PlayOneShot(ClipOf(type), volume);
    }
}

void SoundManager::TryToPlaySoundEffect(SoundEffectType type) {
    if (!source->IsPlaying()) {
        PlaySound(type);
    }
}

void SoundManager::PlayLoop(SoundEffectType type, float volume) {
    if (isActive) {
        // Killing a fade left by PauseLoop runs its handler, which stops the source. That has to
        // happen before the new loop starts, or the kill inside FadeVolume would silence it.
        Tween::KillTarget(source);
        source->SetVolume(0);
        PlaySound(type);
        FadeVolume(source, volume, LOOP_FADE_SECONDS);
    }
}

void SoundManager::PauseLoop() {
    // Also when the fade is killed, or the loop would go on for ever.
    if (isActive) {
        FadeVolume(source, 0, LOOP_FADE_SECONDS).OnKill([this] { source->Stop(); });
    }
}

void SoundManager::TurnOffForSceneLoad() {
    if (turnOffOnSceneLoad) {
        source->Stop();
    }
}

void BubbleDropSoundController::Describe(Fields& fields) {
    fields("minThreshold", minThreshold);
    fields("maxThreshold", maxThreshold);
}

void BubbleDropSoundController::TryToPlaySoundEffectOneShot() {
    const double pause = Time::Elapsed() - currentTime;
    if (pause <= minThreshold) {
        return;
    }
    if (pause > maxThreshold) {
        index = 0;
    }
    currentTime = Time::Elapsed();
    // The pitch climbs from 1 at index 0 to 1.35 at index 7, then wraps back to 1.
    PlaySound(SoundEffectType::BubbleDrop, DROP_VOLUME, 1 + DROP_PITCH_STEP * static_cast<float>(index));
    index = (index + 1) % DROP_SERIES_LENGTH;
}
