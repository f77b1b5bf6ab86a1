/*
 * Drives the menu's intro flow from the last submitted level: at level 4 a downloaded dialog plays
 * over the scenery page, at other levels the environment items still due are built. The
 * controller's `Initialize` picks a step and lets it load, and `Execute` then runs that same step.
 * Steps reach the loaded assets, the placeholders and the shown-level record through the
 * controller, which can be destroyed during a wait, so they test their handle to it afterwards.
 * The dialog scene changes sorting orders, menu and sound, and both its normal end and `Skip`
 * restore them.
 */
#include "game/tutorials/intro/intro_flow_controller.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"
#include "game/event_face/season.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/assets/addressable_assets_manager.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/tutorials/intro/dialog_canvas.h"

REGISTER_TYPE(IntroFlowController);

namespace {

constexpr char INTRO_VIDEO_ACTIVE[] = "IntroVideoActive";
constexpr int DOWNLOAD_TIME_OUT_SECONDS = 60;
constexpr float SOUND_FADE_OUT_SECONDS = 0.5f;
constexpr float SOUND_FADE_IN_SECONDS = 1;
/// Where the last item of the first page is built, and its page is finished.
constexpr int LAST_INTRO_BUILD_LEVEL = 8;

int LastSubmittedLevel() {
    return UserDataController::Instance()->lastSubmittedLevel;
}

Ref<MenuUIController> MenuUI() {
    const Ref<MenuController> menu = GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
    return menu ? menu->menuUIController : nullptr;
}

void FadeSound(bool isFadeIn, float seconds) {
    if (const Ref<SoundAndMusic> sound = SoundAndMusic::Instance()) {
        sound->FadeSoundAndMusic(isFadeIn, seconds);
    }
}

} // namespace

void DialogScreenInfo::Describe(Fields& fields) {
    fields.Required("dialogCanvasAsset", dialogCanvasAsset);
    fields("atlasReferences", atlasReferences);
}

void DialogScreenInfo::ReleaseAssets() {
    // A loaded asset is freed with its last pointer.
    if (loadedSpriteAtlases) {
        loadedSpriteAtlases->clear();
    }
    loadedObject.reset();
    if (targetObject) {
        // The member is emptied before the node is destroyed, so nothing that runs during the
        // destruction finds a dying node in it.
        DestroyImmediate(std::exchange(targetObject, nullptr));
    }
}

// The controller.

void IntroFlowController::Describe(Fields& fields) {
    fields.Required("dialogScreenInfo", dialogScreenInfo);
    fields("itemsBeforeBuild", itemsBeforeBuild);
    fields("menuCharacters", menuCharacters);
}

Ref<Node> IntroFlowController::Environment() const {
    return InGameEvents::Season::SceneryPage();
}

// Equality, not a range: level 3 gives `BuildEnvironmentItem` too, whose count with no items
// standing is 3 + 1 - 5 = -1, raised to 0.
IntroFlowType IntroFlowController::CurrentFlowType() const {
    return LastSubmittedLevel() == IntroduceEnvironment::TARGET_LEVEL ? IntroFlowType::IntroduceEnvironment
                                                                      : IntroFlowType::BuildEnvironmentItem;
}

void IntroFlowController::CompleteStep() {
    data.lastShownLevelIndex = LastSubmittedLevel();
}

// A building step is kept from call to call, while an introduction is disabled first, which frees
// its assets before a new one loads. At level 4 with the remote flag off no step is created, and
// one that exists is initialized again.
Task IntroFlowController::Initialize() {
    const bool isBuilding = bool(std::dynamic_pointer_cast<BuildEnvironmentItem>(currentFlowStep));
    if (currentFlowStep && !isBuilding) {
        currentFlowStep->Disable();
    }
    if (CurrentFlowType() == IntroFlowType::BuildEnvironmentItem) {
        if (!isBuilding) {
            currentFlowStep = std::make_shared<BuildEnvironmentItem>(this);
        }
    } else if (RemoteDataController::Instance()->GetValue(INTRO_VIDEO_ACTIVE, false)) {
        currentFlowStep = std::make_shared<IntroduceEnvironment>(this);
    } else if (!currentFlowStep) {
        co_return;
    }
    // The local pointer keeps the step alive across the wait, even if another call replaces
    // `currentFlowStep` meanwhile.
    const std::shared_ptr<IntroFlowStep> step = currentFlowStep;
    co_await step->Initialize();
}

Task IntroFlowController::Execute() {
    if (const std::shared_ptr<IntroFlowStep> step = currentFlowStep) {
        co_await step->Execute();
    }
}

// The introduction.

DialogScreenInfo& IntroduceEnvironment::Info() const {
    return flowController->dialogScreenInfo;
}

bool IntroduceEnvironment::IsShownAlready() const {
    return flowController->data.lastShownLevelIndex == TARGET_LEVEL;
}

// `Info()` reads through the controller, so the handle is tested after each download before
// `Info()` is used again. If the prefab does not arrive, nothing is instantiated and
// `PlayDialogScene` has no dialog to wait for.
Task IntroduceEnvironment::Initialize() {
    if (!flowController || IsShownAlready()) {
        co_return;
    }
    const Ref<IntroFlowController> controller = flowController;
    Info().loadedSpriteAtlases.emplace();
    // Copied, because the list belongs to the controller, which can go away during the download.
    for (const std::string atlas : Info().atlasReferences) {
        const auto [result, sprites] =
            co_await AddressableAssetsManager::TryToDownloadDependencies<std::vector<Sprite>>(
                atlas, DOWNLOAD_TIME_OUT_SECONDS, "IntroDialogAtlas");
        if (!controller) {
            co_return;
        }
        Info().loadedSpriteAtlases->push_back(sprites);
    }
    const auto [result, prefab] = co_await AddressableAssetsManager::TryToDownloadDependencies<Prefab>(
        Info().dialogCanvasAsset, DOWNLOAD_TIME_OUT_SECONDS, "IntroDialog");
    if (!controller || !prefab || !*prefab) {
        co_return;
    }
    Info().loadedObject = prefab;
    Info().targetObject = Instantiate(*prefab, controller->Environment());
}

Task IntroduceEnvironment::Execute() {
    if (!flowController || IsShownAlready()) {
        co_return;
    }
    if (InGameEvents::Season::SceneryRoot() && GameManager::Instance()) {
        EventLogger::LogEnvironmentStarted(std::nullopt, InGameEvents::Season::SceneryPageID());
    }
    const Task scene = PlayDialogScene();
    // Polled, not awaited: `Skip` cancels the scene, and awaiting it directly would carry the
    // cancellation here, past `CompleteStep`. A skipped introduction thus counts as shown.
    co_await WaitUntil([&scene] { return scene.IsDone(); });
    if (flowController) {
        flowController->CompleteStep();
    }
}

Task IntroduceEnvironment::PlayDialogScene() {
    dialogCanvas = Info().targetObject ? Info().targetObject->Get<DialogCanvas>() : nullptr;
    FadeSound(false, SOUND_FADE_OUT_SECONDS);
    // A new source for each run, so that an earlier `Skip` does not cancel this one.
    cancellation = CancellationSource();
    const CancellationToken skipped = cancellation.Token();
    co_await WaitUntil([] { return SceneLoader::ActiveName() == LoadingManager::MENU_SCENE; }, skipped);
    if (dialogCanvas) {
        // The callback shares ownership of the step, which may have been replaced by the time of
        // the tap. No wait lies between here and `HideMenu`, so a skip finds all the changes in
        // place to undo.
        const std::shared_ptr<IntroduceEnvironment> self =
            std::static_pointer_cast<IntroduceEnvironment>(shared_from_this());
        dialogCanvas->SetSkipButtonState(true, [self] { self->Skip(); });
    }
    CommonSignals::SetInputState(true);
    FlipEnvironmentSortingOrders();
    HideMenu();
    if (dialogCanvas) {
        dialogCanvas->Initialize();
        const Ref<DialogCanvas> dialog = dialogCanvas;
        // A destroyed dialog ends the wait too; otherwise the menu would stay hidden. A skip
        // cancels it, and the restoring below is then left to `Skip`.
        co_await WaitUntil([dialog] { return !dialog || dialog->isCompleted; }, skipped);
        CommonSignals::SetInputState(false);
    }
    ShowMenuAgain();
    FlipEnvironmentSortingOrders();
    FadeSound(true, SOUND_FADE_IN_SECONDS);
}

// Cancels first, so that `PlayDialogScene` stops at its wait. If its closing lines ran as well,
// the sorting orders would be turned over once too often.
void IntroduceEnvironment::Skip() {
    cancellation.Cancel();
    FlipEnvironmentSortingOrders();
    ShowMenuAgain();
    FadeSound(true, SOUND_FADE_IN_SECONDS);
}

void IntroduceEnvironment::HideMenu() const {
    if (const Ref<MenuUIController> menu = MenuUI()) {
        menu->SetMenuCanvasGroupStates(false, false);
    }
    InGameEvents::Season::SetSceneryControlsActive(false);
    SetMenuCharactersActive(false);
}

void IntroduceEnvironment::ShowMenuAgain() const {
    if (const Ref<MenuUIController> menu = MenuUI()) {
        menu->SetMenuCanvasGroupStates(true, false);
    }
    InGameEvents::Season::SetSceneryControlsActive(true);
    SetMenuCharactersActive(true);
    if (dialogCanvas) {
        // Only hidden here; `ReleaseAssets` destroys it later.
        dialogCanvas->node->SetActive(false);
    }
}

// Without a dialog it does nothing in either direction, so the menu's characters are not hidden
// with nobody to replace them.
void IntroduceEnvironment::SetMenuCharactersActive(bool isActive) const {
    if (!flowController || !dialogCanvas) {
        return;
    }
    for (const Ref<Node>& character : flowController->menuCharacters) {
        if (character) {
            character->SetActive(isActive);
        }
    }
}

// Negation undoes itself: an order of -20 becomes 20, then -20 again, and 0 stays 0. Calls must
// come in pairs that find the same canvases, or one is left negated.
void IntroduceEnvironment::FlipEnvironmentSortingOrders() const {
    // Never the groups of the page's items: a built item keeps its place on the street.
    if (const Ref<SortingGroup> scenery = InGameEvents::Season::ScenerySortingGroup()) {
        scenery->SetSortingOrder(-scenery->SortingOrder());
    }
    if (const Ref<Node> page = flowController ? flowController->Environment() : nullptr) {
        for (const Ref<Canvas>& canvas : page->GetAllInChildren<Canvas>(true)) {
            canvas->SetSortingOrder(-canvas->SortingOrder());
        }
    }
}

// Contains no wait, so the controller's `Initialize` can call it without awaiting. The assets live
// in the controller, so once that is gone nothing is left to release.
Task IntroduceEnvironment::Disable() {
    if (flowController) {
        Info().ReleaseAssets();
    }
    co_return;
}

// The builds.

Task BuildEnvironmentItem::Execute() {
    if (!InGameEvents::Season::SceneryPage() || !flowController) {
        co_return;
    }
    const Ref<IntroFlowController> controller = flowController;
    const int active = InGameEvents::Season::BuiltItemCount();
    // One item is due at level 5 and one more at each level after it, less those standing. At
    // level 7 with one item, 7 + 1 - 5 - 1 = 2 are built.
    const int count = std::max(0, LastSubmittedLevel() + 1 - TargetLevel() - active);
    // Covers `from` up to but not including `to`, and stops at the end of the list if there are
    // fewer placeholders than items.
    const auto hide = [&controller](int from, int to) {
        const std::vector<Ref<Node>>& placeholders = controller->itemsBeforeBuild;
        for (int index = from; index < to && index < std::ssize(placeholders); ++index) {
            if (placeholders[index]) {
                placeholders[index]->SetActive(false);
            }
        }
    };
    // Done before the wait, so that placeholders of items already standing do not show during the
    // build.
    hide(0, active);
    if (count > 0) {
        // The returned number, not the requested one, decides how many placeholders go: with one
        // item standing and two built, indexes 1 and 2.
        const int built = co_await InGameEvents::Season::BuildItems(count);
        if (controller) {
            hide(active, active + built);
            controller->CompleteStep();
        }
        CommonSignals::SetInputState(false);
    } else if (LastSubmittedLevel() == LAST_INTRO_BUILD_LEVEL) {
        // Reached when nothing is due: at level 8 with four items standing, 8 + 1 - 5 - 4 = 0.
        co_await InGameEvents::Season::BuildItems(0);
    }
}
