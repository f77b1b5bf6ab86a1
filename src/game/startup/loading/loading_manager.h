#pragma once

#include "engine/assets/prefab.h"
#include "game/foundation/singleton.h"

class Animator;

/// The only road between scenes: it covers the screen, stops the level's work, loads, and uncovers. A cover is an
/// animator with the triggers "Close" and "Open".
class LoadingManager : public Singleton<LoadingManager> {
public:
    static constexpr char MENU_SCENE[] = "Menu";
    static constexpr char LOADING_SCENE[] = "LoadingScene";

    void Describe(Fields& fields) override;

    /// A request during a scene change is dropped.
    Task LoadScene(std::string scene, Ref<Animator> customLoadingAnimator = nullptr);
    /// True covers the screen and false uncovers it; the task ends with the animation.
    Task SetActiveLoadingPanel(bool status);
    Task WaitForCurrentLoadingAnimation();

    /// The scene of a level, numbered from 1: that of the player's test variant where there is one.
    std::string GetLevelSceneName(int levelIndex) const;
    /// The next of the starter levels, and after those the menu.
    std::string GetNextSceneName() const;

    Ref<Animator> MiniGameLoadingAnimator();
    bool IsDefaultAnimation() const { return currentLoadingAnimator == defaultLoadingAnimator; }

    bool isGameplaySceneActive = false;
    /// True from the start of a scene change until the screen is uncovered.
    bool isLoadingAnimationActive = false;

protected:
    void Awake() override;

private:
    Task ChangeScene(std::string scene);
    Task LoadAsyncScene(std::string scene);
    void StopLevelWork();
    void PutLevelAway();

    Ref<Node> loadingCanvas;
    Ref<Animator> defaultLoadingAnimator;
    Prefab miniGameLoadingAnimatorPrefab;

    Ref<Animator> miniGameLoadingAnimator;
    Ref<Animator> currentLoadingAnimator;
    double cloudAnimationStartTime = 0;
};
