/*
 * Hooks the menu scene up to the game's shared systems and starts levels from it. Start hands the
 * scene's camera to the canvases that need it and then registers this controller with the managers
 * that call back into it. Play and PlayWateryLevel follow the same pattern: check for a life,
 * reset the store panel, then load a scene through LoadingManager. Restarting loads the active
 * scene again, after the command queues have been stopped.
 */
#include "game/menu/menu_controller.h"

#include "engine/assets/scene_loader.h"
#include "engine/ui/canvas.h"
#include "game/daily/spin/daily_spin_controller.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/inventory/booster_selection_controller.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/extra_life_panel.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/presentation/gift_system.h"
#include "game/event_face/events.h"
#include "game/event_face/menu_event_faces.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/force_update.h"
#include "game/startup/loading/loading_manager.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/panels/connection_mask.h"

REGISTER_TYPE(MenuController);

namespace {

// Reads the singleton at each call and dereferences it unchecked, so InventorySystem must exist
// before the menu scene starts.
BoosterSelectionController& BoosterSelection() {
    return *InventorySystem::Instance()->boosterSelectionController;
}

GameUIController& LevelInterface() {
    return *GameManager::Instance()->gameUIController;
}

} // namespace

void MenuController::Describe(Fields& fields) {
    fields.Required("menuUIController", menuUIController);
    fields.Required("cam", cam);
    fields("inGameEventTutorialManager", inGameEventTutorialManager);
    fields.Operation("UpdateApp", [this] { UpdateApp(); });
}

void MenuController::Start() {
    // The daily spin may be absent, and its waiting gifts are then skipped. The other systems used
    // in Start are dereferenced without a test and must already exist.
    if (const Ref<DailySpinController>& dailySpin = DailySpinController::Instance()) {
        dailySpin->TryToCollectWaitingGifts();
    }
    // Play looks at these cached boosters to decide about the booster tutorial, so they are
    // brought up to date when the menu starts.
    BoosterSelection().RefreshCachedBoosters();
    LevelInterface().mainCanvasItself->SetCamera(cam);
    LevelInterface().Reset(false);
    PurchaseCanvasController::Instance()->SetMainCamera(cam);
    GiftSystem::Instance()->SetCamera(cam);
    SoundAndMusic::Instance()->PlayMusic(SoundEffectType::MenuBackgroundMusic);
    SetReference();
}

void MenuController::SetReference() {
    GameManager::Instance()->SetMenuController(this);
    LevelInterface().SetMenuController(this);
    // Special offers are optional here, unlike the game manager and the level interface.
    if (const auto& offers = SpecialOfferSystem::Instance()) {
        offers->SetMenuController(this);
    }
}

void MenuController::Play() {
    // The test for a life comes first, so a refused press changes neither the stored tutorial flag
    // nor the store panel, and loads nothing.
    if (!LifeSystem::Instance()->ReadyToPlay()) {
        OfferLivesBefore(menuUIController->LevelDetailsPanel());
        return;
    }
    // The streak is sent as a dimension only while the logger says it has not been logged yet.
    if (!EventLogger::IsWinStreakCountLogged()) {
        EventLogger::SetCustomDimension03(WinStreakSystem::Instance()->StreakCount());
    }
    menuUIController->ResetStorePanel(true);
    // The booster tutorial is marked as done only when the player sets off with at least one
    // cached booster. With an empty cache the flag stays 0 and the next start of a level checks
    // again.
    if (QZPlayerPrefs::GetInt(PlayerprefKeys::boosterTutorial) == 0 &&
        !BoosterSelection().GetCachedBoosters().empty()) {
        QZPlayerPrefs::SetInt(PlayerprefKeys::boosterTutorial, 1);
    }
    LoadingManager& loading = *LoadingManager::Instance();
    // The scene name is asked for by a number one above the index: a levelIndex of 0 loads the
    // scene for level 1.
    loading.LoadScene(loading.GetLevelSceneName(UserDataController::Instance()->levelIndex + 1));
}

void MenuController::PlayWateryLevel() {
    using Levels = InGameEvents::Interfaces::IPlaysOwnLevels;
    // The event is looked up before the lives are checked, because its own levels panel is the one
    // to come back to when lives are offered.
    const Ref<Levels> event = InGameEvents::Events::FindWith<Levels>().As<Levels>();
    if (!event) {
        QZDebugger::LogWarning("No running event plays its own levels.");
        return;
    }
    if (!LifeSystem::Instance()->ReadyToPlay()) {
        OfferLivesBefore(event->LevelsPanel());
        return;
    }
    menuUIController->ResetStorePanel(true);
    // Unlike Play, this path refreshes the cached boosters right before loading and leaves the
    // booster tutorial flag alone.
    BoosterSelection().RefreshCachedBoosters();
    LoadingManager::Instance()->LoadScene(event->NextLevelScene());
}

// Lines up the given panel to come next and then shows the extra life panel now, so the player is
// led back to the level they were about to start.
void MenuController::OfferLivesBefore(Ref<Panel> panel) {
    MenuCommands::ShowNext(panel);
    MenuCommands::ShowNow(LevelInterface().ExtraLifePanel());
}

void MenuController::RestartMenuScene() {
    StoreController::Instance()->TryToHighlightInAppProducts();
    // Listeners are dropped before the queues are stopped, so none of them can react to the stop
    // and act on a scene that is about to be replaced.
    CommonSignals::OnAllCommandsCompleted.Clear();
    CommandManager::Stop();
    menuUIController->ResetStorePanel(true);
    // Loading the active scene by name builds a new MenuController, whose Start registers it in
    // place of this one.
    LoadingManager::Instance()->LoadScene(SceneLoader::ActiveName());
}

void MenuController::UpdateApp() {
    ForceUpdate::UpdateGame();
}

void MenuController::FacebookLogin() {
    // A second press during a pending login only writes a log line, so no two logins are started
    // from here side by side.
    if (ZubZorphServices::UserLoginService().IsWaiting()) {
        QZDebugger::LogStyled({.color = QZDebugger::MAGENTA}, "Hali hazırda süren bir giriş süreci devam ediyor.");
        return;
    }
    // The mask goes up before the request is made, so it already covers the menu while the login
    // runs.
    LevelInterface().connectionMask->SetState(true);
    ZubZorphServices::Instance()->FacebookLoginWithReadPermissions();
}
