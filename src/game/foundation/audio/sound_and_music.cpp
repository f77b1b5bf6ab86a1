/*
 * Routes each request for sound to the player that owns it. Awake collects the players from the
 * child nodes and builds a map from effect type to player; Start then applies the saved switches,
 * which needs the sources fetched in Awake. Effect calls look up the owner and do nothing when
 * there is none, while music calls go straight to the single music player. The free PlaySound
 * function is the shortcut for callers that do not hold the instance.
 */
#include "game/foundation/audio/sound_and_music.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/fields.h"
#include "engine/platform/device.h"
#include "game/foundation/audio/audio_manager.h"

REGISTER_TYPE(SoundAndMusic);

void PlaySound(SoundEffectType type, float volume, float pitch) {
    if (const Ref<SoundAndMusic>& audio = SoundAndMusic::Instance()) {
        audio->PlaySoundEffectOneShot(type, volume, pitch);
    }
}

void SoundAndMusic::Awake() {
    Device::SetNeverSleep(true);
    Singleton::Awake();
    // A copy that is not the instance leaves here with no players collected.
    if (!IsInstance()) {
        return;
    }
    bubbleDropSoundController = node->GetInChildren<BubbleDropSoundController>();
    musicManager = node->GetInChildren<MusicManager>();
    musicManager->Initialize();
    soundManagers = node->GetAllInChildren<SoundManager>();
    for (const Ref<SoundManager>& player : soundManagers) {
        player->Initialize();
        for (const SoundEffectType type : player->SoundEffects()) {
            // The map can hold one owner per type, so a type listed twice, even within a single
            // player's list, stops the setup with an exception.
            if (!soundManagerDictionary.emplace(type, player).second) {
                throw std::logic_error(EnumName(type) + " belongs to two players");
            }
        }
    }
}

void SoundAndMusic::Start() {
    CheckMusicSettings();
    CheckSoundSettings();
}

Ref<SoundManager> SoundAndMusic::OwnerOf(SoundEffectType type) const {
    const auto found = soundManagerDictionary.find(type);
    return found != soundManagerDictionary.end() ? found->second : nullptr;
}

bool SoundAndMusic::IsMusicActive() const {
    return musicManager->IsActive();
}

bool SoundAndMusic::IsSoundActive() const {
    // All effect players read the same saved switch in CheckSoundState, so the first one speaks
    // for the rest. There must be at least one.
    return soundManagers.front()->IsActive();
}

void SoundAndMusic::CheckMusicSettings() {
    musicManager->CheckMusicState();
}

void SoundAndMusic::CheckSoundSettings() {
    for (const Ref<SoundManager>& player : soundManagers) {
        player->CheckSoundState();
    }
}

void SoundAndMusic::PlayMusic(SoundEffectType musicType) {
    // The music player ignores this while its switch is off, so callers need not test it.
    musicManager->PlaySound(musicType);
}

void SoundAndMusic::PauseMusic() {
    musicManager->Pause();
}

void SoundAndMusic::FadeMusic(bool isFadeIn, float duration) {
    musicManager->Fade(isFadeIn, duration);
}

void SoundAndMusic::FadeSounds(bool isFadeIn, float duration) {
    for (const Ref<SoundManager>& player : soundManagers) {
        player->Fade(isFadeIn, duration);
    }
}

void SoundAndMusic::FadeSoundAndMusic(bool isFadeIn, float duration) {
    FadeMusic(isFadeIn, duration);
    FadeSounds(isFadeIn, duration);
}

void SoundAndMusic::PlaySoundEffectOneShot(SoundEffectType type, float volume, float pitch) {
    if (const Ref<SoundManager> owner = OwnerOf(type)) {
        owner->TryToPlaySoundEffectOneShot(type, volume, pitch);
    }
}

void SoundAndMusic::TryToPlaySoundEffect(SoundEffectType type) {
    if (const Ref<SoundManager> owner = OwnerOf(type)) {
        owner->TryToPlaySoundEffect(type);
    }
}

void SoundAndMusic::PlayLoopSoundEffect(SoundEffectType type, float volume) {
    if (const Ref<SoundManager> owner = OwnerOf(type)) {
        owner->PlayLoop(type, volume);
    }
}

void SoundAndMusic::PauseLoopSoundEffect(SoundEffectType type) {
    if (const Ref<SoundManager> owner = OwnerOf(type)) {
        // The type only selects the player. Whatever that player is playing fades out, even if it
        // was started for another type.
        owner->PauseLoop();
    }
}

void SoundAndMusic::PauseAllLoopSoundEffects() {
    for (const Ref<SoundManager>& player : soundManagers) {
        // PauseLoop fades the whole source to 0 and stops it, so players that are not looping are
        // left out to keep their one-shots audible.
        if (player->IsLooping()) {
            player->PauseLoop();
        }
    }
}

void SoundAndMusic::PlayBubbleDropSound() {
    bubbleDropSoundController->TryToPlaySoundEffectOneShot();
}

void SoundAndMusic::TurnOffSoundManager() {
    for (const Ref<SoundManager>& player : soundManagers) {
        // Each player decides by its own turnOffOnSceneLoad flag whether it stops.
        player->TurnOffForSceneLoad();
    }
}

void SoundAndMusic::SetAudioListenerPauseState(bool isActive) {
    AudioListener::SetPaused(isActive);
}
