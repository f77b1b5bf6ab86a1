#pragma once

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "game/minigames/common/game_state.h"
#include "game/minigames/mini_games_data.h"
#include "game/ui/panels/panel.h"

class CanvasGroup;
class GiftArea;
class Image;
class Text;

namespace MiniGames {

/// The offer of a newly unlocked game in the menu, and the retry offer after a lost mini-game level.
class MiniGamePanel : public Panel {
public:
    void Describe(Fields& fields) override;
    Task Open(Action callback = {}) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void RemoveAllListeners() override;

private:
    void SetUI();
    void SetEntryForm();
    void SetRetryForm();

    Ref<Text> headerText;
    Ref<Image> referenceArt;
    Ref<Text> description;
    Ref<CustomButton> skipButton;
    Ref<Text> actionButtonText;
    Ref<Text> skipButtonText;
    /// The game it last showed.
    std::shared_ptr<MiniGame> cachedMiniGame;
};

/// Asks before a running mini-game is given up, showing what is at stake.
class MiniGameLeavePanel : public Panel {
public:
    void Describe(Fields& fields) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    /// Shows what the current game pays, which leaving gives up.
    void SetRewardsArea();
    void ContinuePlaying();
    void Quit();

private:
    Ref<GiftArea> giftArea;
    Ref<CustomButton> quitButton;
};

/// The "failed" stamp over a lost level; its clip calls back `PlaySmokeParticle` and `OnComplete`.
class FailAnimation : public Component {
public:
    void Describe(Fields& fields) override;
    void PlaySmokeParticle();
    void OnComplete();
    /// The landed stamp fades, so that the panel offering another try stands clear.
    Task GiveWay();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(Common::GameState state);
    Task PlayAfterDelay();

    Ref<Animator> animator;
    Ref<ParticleSystem> smokeParticle;
    Ref<CanvasGroup> mark;
};

} // namespace MiniGames
