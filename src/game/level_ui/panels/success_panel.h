/*
 * Declares the panel shown after a won level. The choice of a bottom bar is passed as a value from
 * Initialize through Reveal to ShowBottomBar, whereas the choice of a token badge is kept in a
 * field between filling the list and playing the animation.
 */
#pragma once

#include "game/level_ui/styles/stylized_panel.h"

class GoalUILayout;
class ParticleSystem;
class SuccessPanelLayoutGroup;
namespace Utilities::Text {
class CurvedTextAnimator;
}
namespace InGameEvents::LevelSteps {
struct SuccessBar;
}

/// Celebrates a won level, lists what it earned and leads back to the menu.
class SuccessPanel : public StylizedPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void OnActionButtonClicked();

protected:
    void OnDisable() override;

private:
    // What appears below the panel, at most one bar at a time. The pointer is set only for `Event`
    // and stays null for the other kinds.
    struct BottomBar {
        enum class Kind { None, Event, WinStreak };

        Kind kind = Kind::None;
        /// The event's, for `Event`.
        const InGameEvents::LevelSteps::SuccessBar* eventBar = nullptr;
    };

    static BottomBar ChooseBottomBar();
    // Waits a frame before it shows anything, and is started by Initialize without being awaited.
    Task Reveal(BottomBar bar);
    void ShowBottomBar(BottomBar bar);
    void SetOffsetY(float offsetY);
    void InitializeGoalUILayout(bool anyBottomBarWillBeDisplayed);
    void ShowTokenCount(int count);
    void TryToChangeBadgeImageAndTextForRewardMultiplier();
    void PlayCongratsAnimation();
    void SetToken();
    void PlayTokenAnimation();

    Ref<Utilities::Text::CurvedTextAnimator> congratsTextAnimator;
    Ref<GoalUILayout> goalUILayout;
    Ref<SuccessPanelLayoutGroup> customLayout;
    Ref<Node> targetPanel;
    Ref<Node> bottomBarExpandObject;
    Ref<Image> token;
    Ref<Text> tokenCountText;
    Ref<Image> tokenCountBadge;
    Ref<ParticleSystem> tokenBackgroundParticle;
    Sprite defaultToken;
    Sprite bonusLevelToken;
    Ref<Image> difficultyBadgeImage;
    Sprite rewardMultiplierBadgeSprite;
    std::string rewardMultiplierBadgeTextMaterial;
    // Set anew by each InitializeGoalUILayout and read by PlayTokenAnimation, which has to come
    // later.
    bool tokenBadgeWillBeShown = false;
};
