/*
 * Holds what the match-3 themes share: event subscriptions, mixer access, the help text and the
 * end of the finish animation. While enabled, it routes level start, level completion and state
 * changes to virtual methods that each theme overrides. Showing help also raises the theme's
 * threat channel towards its ceiling. A theme calls Finish once its own ending is done, which
 * fades the sound and clears the game's finish flag.
 */
#include "game/minigames/match3/themes/theme_animator.h"

#include "engine/animation/tween.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/text/text.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/signals.h"
#include "game/minigames/common/mini_game_framework.h"
#include "game/minigames/common/sound_and_music.h"
#include "game/minigames/match3/game_manager.h"

namespace MiniGames::Match3 {

namespace {

constexpr float HELP_POP_SECONDS = 1;
constexpr float HELP_HOLD_SECONDS = 2;
constexpr float HELP_HIDE_SECONDS = 0.5f;
constexpr float THREAT_STEP_DB = 5;
constexpr float THREAT_STEP_SECONDS = 1;
constexpr int RELIEF_DELAY_MS = 300;
constexpr float VOLUME_FADE_SECONDS = 2;
constexpr float VOLUME_FADE_DELAY = 0.5f;

} // namespace

void ThemeAnimator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("helpText", helpText);
    fields.Required("audioMixer", audioMixer);
    fields.Required("effectsAudioSource", effectsAudioSource);
    fields("helpSound", helpSound);
    fields("reliefSound", reliefSound);
    fields.Operation("AnimateHelpText", [this] { AnimateHelpText(); });
    fields.OperationWith<std::string>("SetTriggerOnCharacterAnimator",
                                      [this](const std::string& key) { SetTriggerOnCharacterAnimator(key); });
}

void ThemeAnimator::OnEnable() {
    // A pointer to a virtual method still dispatches to the override, so the theme's own Move
    // runs. Each subscription made here needs its counterpart in OnDisable.
    GameManager::OnLevelStarted.Subscribe(this, &ThemeAnimator::Move);
    GameManager::OnLevelCompleted.Subscribe(this, &ThemeAnimator::OnLevelCompleted);
    Signals::MiniGames::Signal::OnGameStateChanged.Subscribe(this, &ThemeAnimator::CheckAnimation);
}

void ThemeAnimator::OnDisable() {
    GameManager::OnLevelStarted.Unsubscribe(this);
    GameManager::OnLevelCompleted.Unsubscribe(this);
    Signals::MiniGames::Signal::OnGameStateChanged.Unsubscribe(this);
}

// There are three outcomes: empty when no sound object exists, otherwise true or false for the
// setting. Callers must test for a value before reading it, since a plain truth test of the
// optional is also true when sound is off.
std::optional<bool> ThemeAnimator::SoundEffectsOn() {
    const Ref<::SoundAndMusic>& main = ::SoundAndMusic::Instance();
    return main ? std::optional(main->IsSoundActive()) : std::nullopt;
}

void ThemeAnimator::SetAudioMixerVolume(const std::string& parameter, float value, float duration, float delay) {
    SetSceneMixerVolume(audioMixer, parameter, value, duration, delay);
}

void ThemeAnimator::AnimateHelpText() {
    const Ref<Node> text = helpText->node;
    // A repeated request must end the running sequence first, or two would drive the same scale.
    // The new one starts from 0 and lasts 3.5 seconds.
    Tween::KillTarget(text);
    text->SetLocalScale(0);
    Tween::Sequence(text)
        .Append(Tween::Scale(text, 1, HELP_POP_SECONDS).SetEase(Ease::OutBack))
        .AppendInterval(HELP_HOLD_SECONDS)
        .Append(Tween::Scale(text, 0, HELP_HIDE_SECONDS));
    const std::string threat = ThreatChannel();
    // The step is taken from the channel's present level, then capped. With the fire at -5 dB and
    // a ceiling of 0 the first help gives 0, and the next would give 5 but stays at 0.
    const float louder = std::min(audioMixer->GetFloat(threat) + THREAT_STEP_DB, ThreatCeiling());
    SetAudioMixerVolume(threat, louder, THREAT_STEP_SECONDS);
    PlayEffect(helpSound);
}

void ThemeAnimator::PlayEffect(const AudioClip& clip) {
    // Without a sound object the effect is skipped, and the caller carries on as usual.
    if (const Ref<SoundAndMusic>& sound = SoundAndMusic::Instance()) {
        sound->PlaySoundEffectOneShot(clip, effectsAudioSource, 1);
    }
}

Task ThemeAnimator::Finish() {
    co_await Delay(RELIEF_DELAY_MS, Lifetime());
    PlayEffect(reliefSound);
    // The half-second delay lets the relief sound be heard before the fade. The fade is not
    // awaited, so the flag below clears about 0.3 seconds after Finish begins, while the volume
    // reaches silence only at about 2.8.
    SetAudioMixerVolume("Volume", AudioMixer::SILENT_DB, VOLUME_FADE_SECONDS, VOLUME_FADE_DELAY);
    if (const Ref<GameManager> game = GameManager::Instance()) {
        game->isFinishAnimationActive = false;
    }
}

} // namespace MiniGames::Match3
