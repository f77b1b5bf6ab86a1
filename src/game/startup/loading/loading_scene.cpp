/*
 * Runs the start-up as one coroutine: consent, managers, remote data, season pass, then the next
 * scene, which is loaded inactive and revealed behind the loading manager's cover. Beside it,
 * finished steps arrive through a static signal and move the progress bar. With executeOperations
 * off, neither is set up. A forced update or a waiting restart keeps the sequence from entering
 * the next scene.
 */
#include "game/startup/loading/loading_scene.h"

#include "engine/animation/tween.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "game/foundation/constants.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/force_update.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/loading/readiness.h"
#include "game/startup/panels/gdpr_panel.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/ui/controls/custom_slider.h"

REGISTER_TYPE(LoadingScene);

namespace {

// The last step has the value 6, which makes 7 steps. NextSceneLoaded must stay last in the enum
// for this to hold.
constexpr int STEP_COUNT = static_cast<int>(LoadingSceneStep::NextSceneLoaded) + 1;
constexpr double REMOTE_DATA_PATIENCE_SECONDS = 5;
// A speed rather than a duration: one step of 1/7 takes about 0.57 s, and three steps at once take
// about 1.7 s.
constexpr float BAR_SHARE_PER_SECOND = 0.25f;
constexpr float BAR_FINISH_SECONDS = 0.25f;

float SecondsSince(double time) {
    return static_cast<float>(Time::Elapsed() - time);
}

/// An update that was forced in an earlier run holds until the version changes.
bool IsThisVersionBlocked() {
    // ForceUpdate stores the version it blocks. Any other value is out of date and is deleted
    // below.
    if (QZPlayerPrefs::GetString(PlayerprefKeys::forceThisVersionToUpdate) == Device::AppVersion()) {
        return true;
    }
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::forceThisVersionToUpdate);
    return false;
}

} // namespace

void LoadingScene::Describe(Fields& fields) {
    fields.Required("loadingSlider", loadingSlider);
    fields.Required("cam", cam);
    fields.Required("gdprPanel", gdprPanel);
}

void LoadingScene::Awake() {
    // Leaving here also skips the subscription, so steps completed during a mere pass through the
    // scene do not reach this object.
    if (!executeOperations) {
        return;
    }
    Time::SetTargetFrameRate(Constants::DEFAULT_TARGET_FPS);
    Log::SetFilter(LogLevel::Exception);
    // Subscribed before the sequence begins in Start, so none of its own steps is missed.
    OnLoadingSceneStepUpdated.Subscribe(this, &LoadingScene::LoadingSceneStepUpdated);
    GameUnitCatalog::Instance()->Initialize();
    GameActivityHistory::Load();
    GameActivityHistory::Add("SessionStart");
    if (LoadingManager::Instance()) {
        LoadingManager::Instance()->isGameplaySceneActive = false;
    }
}

void LoadingScene::Start() {
    if (executeOperations) {
        StartGame();
    }
}

Task LoadingScene::StartGame() {
    co_await AskForConsent();
    PrepareManagers();
    // Taken after consent, so the time a player spends on that panel is not reported as loading
    // time.
    const double loadingStartTime = Time::Elapsed();
    if (IsThisVersionBlocked()) {
        ForceUpdate::OnForceUpdateRequired();
        co_return;
    }
    co_await WaitForRemoteData();

    // Asked only after the wait for remote data, because a level's scene name depends on the
    // player's test variant.
    const std::string nextScene = LoadingManager::Instance()->GetNextSceneName();
    if (nextScene == LoadingManager::MENU_SCENE) {
        GameManager::Instance()->SetGameStatus(GameStatus::Menu);
    }
    co_await WaitForZudOriv();
    // Clearing the flag releases a restart that has been waiting for this moment.
    if (!std::exchange(ZubZorphServices::Instance()->readyToRestartGame, false)) {
        co_await EnterScene(nextScene, loadingStartTime);
    }
}

Task LoadingScene::AskForConsent() {
    if (GDPRPanel::ConsentGiven()) {
        gdprPanel->node->SetActive(false);
        co_return;
    }
    gdprPanel->SetState(true);
    // There is no time-out: start-up goes no further until consent is given.
    co_await WaitUntil(GDPRPanel::ConsentGiven, Lifetime());
}

void LoadingScene::PrepareManagers() {
    GameManager::Instance()->gameUIController->mainCanvasItself->SetCamera(cam);
    PurchaseCanvasController::Instance()->SetMainCamera(cam);
    StoreController::Instance()->RegisterListeners();
    EventLogger::LogLoadingStarted();
}

// Waits at most 5 seconds, then start-up goes on with or without the data. The step counts as
// completed either way, since the bar could not pass it otherwise.
Task LoadingScene::WaitForRemoteData() {
    const double deadline = Time::Elapsed() + REMOTE_DATA_PATIENCE_SECONDS;
    const auto isReceived = [] { return RemoteDataController::Instance()->remoteDataReceived; };
    co_await WaitUntil([=] { return isReceived() || Time::Elapsed() >= deadline; }, Lifetime());
    // Under a forced update the first step stays open, which keeps the bar from moving at all.
    if (!ForceUpdate::isRequired) {
        CompleteLoadingSceneStep(LoadingSceneStep::RemoteDataReceived);
    }
    // The request is awaited, so the next part of start-up begins only after it ends.
    if (isReceived() && Notifications::NotificationSystem::Instance()->IsReadyToAskForAuthorization()) {
        co_await Notifications::NotificationSystem::Instance()->notificationScheduler->RequestAuthorization(true);
    }
}

Task LoadingScene::WaitForZudOriv() {
    using enum LoadingSceneStep;
    const double startTime = Time::Elapsed();
    EventLogger::LogAddressableInitializeStarted();
    // While the pass is locked nothing else completes its four steps, and the bar would stop at
    // 1/7. They are therefore marked as done here.
    if (!Readiness::IsZudOrivUnlocked()) {
        for (const LoadingSceneStep step : {AddressableAssetsManagerInitialized, ZudOrivTemplateReceived,
                                            EnvironmentSystemInitialized, ZudOrivStylizedAssetCatalogInitialized}) {
            CompleteLoadingSceneStep(step);
        }
    }
    co_await Readiness::WaitForZudOriv();
    CompleteLoadingSceneStep(ZudOrivIsReady);
    EventLogger::LogAddressableInitializeFinished(SecondsSince(startTime));
}

Task LoadingScene::EnterScene(std::string scene, double loadingStartTime) {
    const std::shared_ptr<SceneLoad> load = co_await Readiness::PrepareScene(scene);
    CompleteLoadingSceneStep(LoadingSceneStep::NextSceneLoaded);
    EventLogger::LogLoadingCompleted(SecondsSince(loadingStartTime));
    // Gives the bar the time of its last tween to fill before the cover hides it.
    co_await DelaySeconds(BAR_FINISH_SECONDS);
    co_await LoadingManager::Instance()->SetActiveLoadingPanel(true);
    // An update may have been forced during the two waits above, after PrepareScene last looked at
    // the flag.
    if (ForceUpdate::isRequired) {
        co_return;
    }
    Instantiate("SingletonPrefabs/SoundAndMusic");
    // The slider goes away with this scene, so its tween must end before the activation.
    Tween::KillTarget(loadingSlider);
    load->SetAllowActivation(true);
    Ads::BaseAdManager::Instance()->CheckAdManagerState();
    // This scene is gone after the wait.
    co_await WaitUntil([scene] { return SceneLoader::ActiveName() == scene; });
    // This object may be gone by now, so the code after the activation uses only the captured name
    // and other instances, no members.
    LoadingManager::Instance()->SetActiveLoadingPanel(false);
}

// Finds the last step that has no gap before it. With steps 0, 2 and 3 done the bar stands at step
// 0; when 1 arrives it goes straight to 3. Without step 0 nothing is reached and the bar stays
// put. The set only grows, so a changed result holds a value.
void LoadingScene::LoadingSceneStepUpdated(LoadingSceneStep step) {
    completedLoadingSceneSteps.insert(step);
    std::optional<LoadingSceneStep> reached;
    for (int index = 0; completedLoadingSceneSteps.contains(LoadingSceneStep(index)); ++index) {
        reached = LoadingSceneStep(index);
    }
    if (reached != lastShowedStep) {
        lastShowedStep = reached;
        MoveBarTo(*reached);
    }
}

void LoadingScene::MoveBarTo(LoadingSceneStep step) {
    // Step 0 gives 1/7, step 5 gives 6/7 and the last one 1. The cast to float keeps the division
    // from cutting these to 0.
    const float ratio = static_cast<float>(static_cast<int>(step) + 1) / STEP_COUNT;
    Tween::KillTarget(loadingSlider);
    // The last stretch has a fixed duration whatever its length, to match the wait in EnterScene.
    if (step == LoadingSceneStep::NextSceneLoaded) {
        Tween::SliderValue(loadingSlider, ratio, BAR_FINISH_SECONDS);
    } else {
        Tween::SliderValue(loadingSlider, ratio, BAR_SHARE_PER_SECOND).SetSpeedBased();
    }
}
