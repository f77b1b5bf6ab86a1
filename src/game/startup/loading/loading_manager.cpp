/*
 * Changes scenes behind an animated cover and picks the scene that comes next. LoadScene turns
 * away overlapping requests and recovers from failed ones, while ChangeScene keeps the order:
 * cover, stop the level's work, load, uncover. The new scene is held inactive until what the old
 * one lent out has been taken back. The current animator is shared state: it is set before the
 * cover closes, and the waits read their clip length from it.
 */
#include "game/startup/loading/loading_manager.h"

#include "engine/animation/animator.h"
#include "engine/assets/scene_loader.h"
#include "engine/services/crash_reports.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/constants.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/gameplay_coroutines.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/water/water_system.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/minigames/mini_game_system.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/loading/readiness.h"
#include "game/startup/quality_system.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/ui/widgets/guide_hand_controller.h"

REGISTER_TYPE(LoadingManager);

namespace {

constexpr char LEVEL_SCENE_PREFIX[] = "Level-";
/// Time for a trigger to bring its clip on.
constexpr float TRIGGER_SECONDS = 0.1f;
// The longest that a scene change waits for the store's content; after that it goes on without it.
constexpr double STORE_PATIENCE_SECONDS = 1;
const std::vector<std::string> LASTING_TWEEN_IDS{"0", "1", "2", "3", "4", "5"};

// Matches the prefix anywhere in the name, so "Level-3" and "Level-3-b" both count and "Menu" does
// not.
bool IsLevelScene(std::string_view scene) {
    return Strings::Contains(scene, LEVEL_SCENE_PREFIX);
}

} // namespace

void LoadingManager::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("loadingCanvas", loadingCanvas);
    fields.Required("defaultLoadingAnimator", defaultLoadingAnimator);
    fields.Required("miniGameLoadingAnimatorPrefab", miniGameLoadingAnimatorPrefab);
}

void LoadingManager::Awake() {
    Singleton::Awake();
    isGameplaySceneActive = IsLevelScene(SceneLoader::ActiveName());
    currentLoadingAnimator = defaultLoadingAnimator;
}

// For level 3 and a test variation "b" this tries "Level-3-b" first, and falls back to "Level-3"
// when no such scene exists.
std::string LoadingManager::GetLevelSceneName(int levelIndex) const {
    const std::string plain = LEVEL_SCENE_PREFIX + std::to_string(levelIndex);
    const std::string variant =
        plain + "-" + RemoteDataController::Instance()->GetTestVariationID(RemoteDataController::LEVEL_VARIANT_KEY);
    return SceneLoader::Exists(variant) ? variant : plain;
}

// A due tutorial opening goes before everything else. The limit is inclusive: a level equal to
// STARTER_LEVELS still gets its own scene, and the next one leads to the menu.
std::string LoadingManager::GetNextSceneName() const {
    if (MiniGames::Match3::TutorialManager::IsOpeningDue()) {
        return MiniGames::Match3::TutorialManager::OPENING_SCENE;
    }
    const int level = LevelManager::Instance()->GetOriginalCurrentLevelIndex();
    return level <= Constants::STARTER_LEVELS ? GetLevelSceneName(level) : MENU_SCENE;
}

// Created under the loading canvas on first use and then reused.
Ref<Animator> LoadingManager::MiniGameLoadingAnimator() {
    if (!miniGameLoadingAnimator) {
        miniGameLoadingAnimator = Instantiate<Animator>(miniGameLoadingAnimatorPrefab, loadingCanvas);
    }
    return miniGameLoadingAnimator;
}

// The name is taken by value because the coroutine outlives the caller's argument. The test below
// stops at its first half during a running change, so a waiting restart's flag is cleared only
// when no change is in progress.
Task LoadingManager::LoadScene(std::string scene, Ref<Animator> customLoadingAnimator) {
    // A restart that waits for its moment takes the place of this change.
    if (isLoadingAnimationActive || std::exchange(ZubZorphServices::Instance()->readyToRestartGame, false)) {
        co_return;
    }
    // Set before the first wait, so that a second request made meanwhile is dropped.
    isLoadingAnimationActive = true;
    // Chosen anew for each change, so a custom cover does not carry over to the next one.
    currentLoadingAnimator = customLoadingAnimator ? customLoadingAnimator : defaultLoadingAnimator;
    try {
        co_await ChangeScene(scene);
    } catch (const std::exception&) {
        // Whatever is there is better than a screen that stays covered.
        isLoadingAnimationActive = false;
        // A catch block cannot await, so the uncovering runs on by itself while the exception goes
        // to the caller.
        SetActiveLoadingPanel(false);
        CommonSignals::SetInputState(true);
        throw;
    }
    isLoadingAnimationActive = false;
}

Task LoadingManager::ChangeScene(std::string scene) {
    CommonSignals::SetInputState(false);
    // SetActiveLoadingPanel(false) switches the system on again, after a failed change too.
    QualitySystem::Instance()->SetSystemState(false);
    co_await SetActiveLoadingPanel(true);
    // From here on things stop abruptly, which is why the cover has to be fully closed first.
    // Tweens with the lasting ids run on.
    Tween::KillAllExcept(LASTING_TWEEN_IDS);
    StopLevelWork();
    co_await LoadAsyncScene(scene);
    co_await SetActiveLoadingPanel(false);
    // Reached only when the change succeeded, so after a failure the records still name the
    // earlier scene.
    GameActivityHistory::Add("ActiveScene", scene);
    Service<CrashReports>().SetCustomKey("Active Scene", scene);
}

// Runs on every scene change, also when no level was played. Only the level manager may be absent
// here; the other instances are used without a check and must exist.
void LoadingManager::StopLevelWork() {
    GameplayCoroutines::Instance()->StopAll();
    GameManager::Instance()->InGameTasksCancellationTokenSource().Cancel();
    if (LevelManager::Instance()) {
        LevelManager::Instance()->unitsSpawner->StopSpawner();
    }
    CurrencyObjectController::Instance()->ClearCurrencyObjectsLists();
    ObjectPoolController::Instance()->ResetAllActiveObjects();
    MiniGames::MiniGameSystem::Instance()->ResetAllActiveObjects();
}

Task LoadingManager::LoadAsyncScene(std::string scene) {
    co_await Readiness::WaitForZudOriv();
    // Taken after the wait for the season pass, which has no time-out, so that the store still
    // gets its whole second.
    const double deadline = Time::Elapsed() + STORE_PATIENCE_SECONDS;
    co_await WaitUntil([=] { return StoreController::Instance()->HasContent() || Time::Elapsed() >= deadline; });

    // The scene comes back loaded but inactive. What follows up to the activation still works on
    // the old scene.
    const std::shared_ptr<SceneLoad> load = co_await Readiness::PrepareScene(scene);
    // The store's page must not go down with a menu that has borrowed it.
    if (const Ref<MenuController> menu = GameManager::Instance()->menuController) {
        menu->menuUIController->ResetStorePanel(true);
    }
    // Nor the tutorials' hand, which outlives every scene, with a button of the old one that it points at.
    if (const Ref<GuideHandController>& hand = GuideHandController::Instance()) {
        hand->Stop();
    }
    load->SetAllowActivation(true);
    SoundAndMusic::Instance()->TurnOffSoundManager();
    GameManager::Instance()->gameUIController->SetActiveWinAnimation(false);
    // Only the menu needs the level's display put away; a change from level to level keeps it.
    if (scene == MENU_SCENE) {
        Ads::BaseAdManager::Instance()->CheckAdManagerState();
        PutLevelAway();
    }
    isGameplaySceneActive = IsLevelScene(scene);
    // Holds the cover closed until the new scene is really there.
    co_await WaitUntil([load] { return load->IsDone(); });
}

void LoadingManager::PutLevelAway() {
    GameManager& game = *GameManager::Instance();
    game.cameraController->node->SetActive(false);
    game.gameUIController->SetActiveBackgroundLayers(false);
    game.gameUIController->SetActiveFooter(false);
    game.gameUIController->SetActiveTemplateParticles(false);
    game.gameUIController->SetActiveGamePlayCanvases(false);
    if (game.gameMode == GameMode::Watery) {
        WaterSystem::Instance()->Deactivate();
    }
    game.SetGameStatus(GameStatus::Menu);
}

Task LoadingManager::SetActiveLoadingPanel(bool status) {
    // Kept in a local because another change may pick a different cover during the wait; the node
    // switched off at the end must be the one that was opened here.
    const Ref<Animator> cover = currentLoadingAnimator;
    const bool isReported = IsDefaultAnimation();
    if (status) {
        cover->node->SetActive(true);
        cover->SetTrigger("Close");
        // Opening reports the time since this moment, so it includes the loading: closed at 10 s
        // and opened at 14.5 s gives 4.5.
        cloudAnimationStartTime = Time::Elapsed();
        if (isReported) {
            EventLogger::LogCloudAnimationStarted();
        }
        co_await WaitForCurrentLoadingAnimation();
        co_return;
    }
    QualitySystem::Instance()->SetSystemState(true);
    cover->SetTrigger("Open");
    if (isReported) {
        EventLogger::LogCloudAnimationFinished(static_cast<float>(Time::Elapsed() - cloudAnimationStartTime));
    }
    co_await WaitForCurrentLoadingAnimation();
    // The next scene change may have begun to close it meanwhile.
    if (cover->CurrentState() != "Close" && !cover->GetBool("Close")) {
        cover->node->SetActive(false);
    }
}

// Right after a trigger the animator may still report the old clip, so a short wait comes before
// its length is read. A clip of 1.2 s then waits another 1.1 s, and one of 0.1 s or less adds
// nothing. The delays are unscaled, so a paused game time does not hold up the cover.
Task LoadingManager::WaitForCurrentLoadingAnimation() {
    co_await UnscaledDelay(TRIGGER_SECONDS * 1000);
    if (const float rest = currentLoadingAnimator->CurrentLength() - TRIGGER_SECONDS; rest > 0) {
        co_await UnscaledDelay(rest * 1000);
    }
}
