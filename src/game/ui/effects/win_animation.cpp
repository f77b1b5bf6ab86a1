/*
 * Shows the banner of a won level with its sound and animated title, and hides it again. Both ways
 * go through SetBannerActive, so that the input blocker comes and goes with the banner.
 */
#include "game/ui/effects/win_animation.h"

#include "engine/animation/animator.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/text/curved_text_animator.h"

REGISTER_TYPE(WinAnimation);

namespace {

constexpr float INPUT_BLOCKER_FADE_SECONDS = 0.05f;

} // namespace

void WinAnimation::Describe(Fields& fields) {
    fields.Required("animator", animator);
    fields.Required("curvedTextAnimator", curvedTextAnimator);
}

void WinAnimation::Play(const std::optional<std::string>& customText) {
    SetBannerActive(true);
    PlaySound(SoundEffectType::LevelWin);
    curvedTextAnimator->Initialize(customText ? std::vector{*customText} : std::vector<std::string>());
    curvedTextAnimator->AnimateTexts();
}

void WinAnimation::SetBannerActive(bool isActive) {
    animator->node->Parent()->SetActive(isActive);
    // Without a game or its UI controller the banner still switches, only with no blocker.
    if (const Ref<GameManager> game = GameManager::Instance(); game && game->gameUIController) {
        game->gameUIController->SetActiveInputDisabler(isActive, INPUT_BLOCKER_FADE_SECONDS);
    }
}
