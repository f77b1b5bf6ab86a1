#pragma once

#include "engine/core/per_run.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

#include <set>

class Camera;
class CustomSlider;
class GDPRPanel;

/// The season pass completes the four steps after the first, unless it is locked.
enum class LoadingSceneStep {
    RemoteDataReceived,
    AddressableAssetsManagerInitialized,
    ZudOrivTemplateReceived,
    EnvironmentSystemInitialized,
    ZudOrivStylizedAssetCatalogInitialized,
    ZudOrivIsReady,
    NextSceneLoaded,
};

/// Starts the game: consent, remote configuration and the season pass, then the menu or a starter level.
class LoadingScene : public Component {
public:
    void Describe(Fields& fields) override;

    /// Steps may come in any order; the bar shows those without a gap. Does nothing outside the loading scene.
    static void CompleteLoadingSceneStep(LoadingSceneStep step) { OnLoadingSceneStepUpdated(step); }

    /// A restart turns this off to pass through the scene without starting the game.
    static inline PerRun<bool> executeOperations{true};

protected:
    void Awake() override;
    void Start() override;

private:
    Task StartGame();
    Task AskForConsent();
    void PrepareManagers();
    Task WaitForRemoteData();
    Task WaitForZudOriv();
    Task EnterScene(std::string scene, double loadingStartTime);

    void LoadingSceneStepUpdated(LoadingSceneStep step);
    void MoveBarTo(LoadingSceneStep step);

    static inline Signal<LoadingSceneStep> OnLoadingSceneStepUpdated;

    Ref<CustomSlider> loadingSlider;
    Ref<Camera> cam;
    Ref<GDPRPanel> gdprPanel;

    std::set<LoadingSceneStep> completedLoadingSceneSteps;
    std::optional<LoadingSceneStep> lastShowedStep;
};
