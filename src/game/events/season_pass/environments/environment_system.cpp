/*
 * Runs the scenery pages of the season pass in the menu: it loads the page that the pass points
 * to, builds items on it and turns to another page once it is full. The first page loaded goes on
 * screen at once, while a later one waits as the next page until a transition covers the swap.
 * Builds and page turns switch input off and hold a build state until they finish. Much of this
 * runs across waits in which the pass, the menu or a page can vanish, so references are looked up
 * or tested again afterwards. Two small components at the end hand over the canvas and show a
 * backdrop while there is no page.
 */
#include "game/events/season_pass/environments/environment_system.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/brush_button.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/transition_object.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"
#include "game/events/season_pass/ui/zud_oriv_section.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/constants.h"
#include "game/foundation/diagnostics/scene_console.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/assets/addressable_assets_manager.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(EnvironmentSystem);

using EnvironmentSystems::Environment;
using EnvironmentSystems::Item;
using InGameEvents::EnvironmentAsset;
using QZ::SceneConsole;

namespace {

constexpr int ITEM_GAP_MS = 500;
constexpr int PAGE_TIME_OUT_SECONDS = 60;
constexpr int MENU_FADE_MS = 250;
constexpr int ANIMATOR_PAUSE_MS = 950;
constexpr float CANVAS_FADE_SECONDS = 0.25f;

// Gives null while the game manager or its menu is not there, so callers test the result each
// time.
Ref<MenuUIController> Menu() {
    const Ref<GameManager> game = GameManager::Instance();
    return game && game->menuController ? game->menuController->menuUIController : nullptr;
}

void SetMenuAway(bool isAway) {
    if (const Ref<MenuUIController> menu = Menu()) {
        menu->SetMenuButtonsState(!isAway);
        menu->SetMenuCanvasGroupStates(!isAway, false);
        // The mask is the opposite of the menu: it comes on when the menu goes away.
        menu->SetBuildAnimationMaskCanvasGroupState(isAway);
    }
}

} // namespace

void EnvironmentSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("allEnvironmentsParent", allEnvironmentsParent);
    fields.Required("currentEnvironmentParent", currentEnvironmentParent);
    fields.Required("transitionObjectPrefab", transitionObjectPrefab);
}

void EnvironmentSystem::Start() {
    // Moves the pages by the difference between the actual and the default camera size: were the
    // default 10, a size of 12 would move them by 2. The offset is kept because burst points
    // stored in world coordinates need it as well.
    positionOffset =
        Vec2(0, Extensions::MenuCameraOrthographicSize() - Constants::MENU_CAMERA_DEFAULT_ORTHOGRAPHIC_SIZE);
    allEnvironmentsParent->SetPosition(allEnvironmentsParent->Position() + positionOffset);
}

Ref<InGameEvents::ZudOriv> EnvironmentSystem::ZudOriv() const {
    const auto events = InGameEvents::InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<InGameEvents::ZudOriv>() : nullptr;
}

int EnvironmentSystem::MissingItemCount() const {
    return currentEnvironment ? currentEnvironment->MissingItemCount() : 0;
}

int EnvironmentSystem::PassiveItemCount() const {
    return currentEnvironment ? currentEnvironment->PassiveItemCount() : 0;
}

std::string EnvironmentSystem::CurrentEnvironmentId() const {
    return currentEnvironment ? currentEnvironment->ID() : "";
}

Ref<EnvironmentSystems::TransitionObject> EnvironmentSystem::TransitionObject() {
    // Made on first use and kept, so the steps of one page turn all work on the same object.
    if (!transitionObject) {
        const Ref<Node> instance = Instantiate(transitionObjectPrefab, node);
        instance->SetPosition(Vec2(0));
        transitionObject = instance->Get<EnvironmentSystems::TransitionObject>();
    }
    return transitionObject;
}

TaskOf<bool> EnvironmentSystem::InitializeEnvironmentSystem() {
    SceneConsole::Log("Initialize Environment System");
    // Has to come before the page is set up below, which builds as many items as this counts.
    VerifyActiveItemCount();
    const Ref<EnvironmentSystem> self = this;
    const Ref<Environment> page = co_await SpawnNextEnvironment();
    if (!self || !page) {
        co_return false;
    }
    // Only the first page is shown and filled here. A different page that arrives later is put
    // aside for SwapPages, and the same page again changes nothing, though the result is still
    // true.
    if (!currentEnvironment) {
        SetCurrentEnvironment(page);
        co_await page->Initialize(activeItemCount);
    } else if (page != currentEnvironment) {
        nextEnvironment = page;
    }
    co_return true;
}

// Works the count out from what the pass has collected, not from what was built on screen. Without
// a pass or its template it is 0.
void EnvironmentSystem::VerifyActiveItemCount() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const auto look = pass ? pass->Template() : nullptr;
    activeItemCount = look ? look->GetActiveItemCountByTokenCount(pass->CollectedEnvironmentItemCount(),
                                                                  pass->IsMastersLeagueEnvironmentActive())
                           : 0;
}

const EnvironmentAsset* EnvironmentSystem::GetEnvironmentAsset() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const auto look = pass ? pass->Template() : nullptr;
    if (!look) {
        return nullptr;
    }
    // A shown page that the template does not list belongs to another season, so the new one
    // begins at its first page, index 0. With no page shown the pass's own index holds.
    const bool isOtherSeason =
        currentEnvironment && std::ranges::find(look->environmentAssets, currentEnvironment->ID(),
                                                &EnvironmentAsset::ID) == look->environmentAssets.end();
    return look->GetEnvironmentAsset(isOtherSeason ? 0 : pass->ActiveEnvironmentIndex());
}

TaskOf<Ref<Environment>> EnvironmentSystem::GetEnvironment(const EnvironmentAsset& asset) {
    const auto loaded = std::ranges::find(loadedAssets, asset.ID, &LoadedPage::ID);
    // A page loaded before is used again only while its instance still exists.
    if (loaded != loadedAssets.end() && loaded->instance) {
        co_return loaded->instance;
    }
    const Ref<EnvironmentSystem> self = this;
    const std::string id = asset.ID;
    const std::string prefab = asset.prefab;
    // A page of a downloaded template comes with its own bundles, which are fetched first.
    for (const std::string atlas : asset.atlasReferences) {
        const auto [result, sprites] =
            co_await AddressableAssetsManager::TryToDownloadDependencies<std::vector<Sprite>>(
                atlas, PAGE_TIME_OUT_SECONDS, "ZudOrivAtlas:" + id);
        // One atlas that does not arrive ends the load before anything is instantiated.
        if (!sprites) {
            co_return nullptr;
        }
    }
    const auto [result, template_] = co_await AddressableAssetsManager::TryToDownloadDependencies<Prefab>(
        prefab, PAGE_TIME_OUT_SECONDS, "ZudOrivEnvironment:" + id);
    if (!self || !template_ || !*template_) {
        co_return nullptr;
    }
    const Ref<Node> instance = Instantiate(*template_);
    const Ref<Environment> page = instance->Get<Environment>();
    // Nothing else refers to the new instance yet, so it is destroyed here or it would stay in the
    // scene.
    if (!page) {
        Log::Error("The page {} has no Environment", id);
        Destroy(instance);
        co_return nullptr;
    }
    instance->SetParent(allEnvironmentsParent);
    // The asset's ID replaces whatever the prefab holds, because pages are later matched with the
    // template and the loaded list by this ID.
    page->SetID(id);
    loadedAssets.push_back({id, page});
    SceneConsole::LogWarning("Load Assets: " + id);
    co_return page;
}

TaskOf<Ref<Environment>> EnvironmentSystem::SpawnNextEnvironment() {
    const EnvironmentAsset* asset = GetEnvironmentAsset();
    if (!asset) {
        co_return nullptr;
    }
    const Ref<EnvironmentSystem> self = this;
    const Ref<Environment> page = co_await GetEnvironment(*asset);
    // A page loaded ahead stays hidden until SetCurrentEnvironment shows it; the page on display
    // must not be switched off.
    if (self && page && page != currentEnvironment) {
        page->SetActive(false);
    }
    co_return page;
}

void EnvironmentSystem::SetCurrentEnvironment(const Ref<Environment>& environment) {
    currentEnvironment = environment;
    environment->node->SetParent(currentEnvironmentParent);
    // Position and scale are reset after the change of parent, so nothing from the old place
    // carries over.
    environment->node->SetLocalPosition(Vec2(0));
    environment->node->SetLocalScale(Vec2(1));
    environment->SetActive(true);
    // Comes last, so that listeners find the new page already in place and switched on.
    OnCurrentEnvironmentChanged();
}

void EnvironmentSystem::SetActiveEnvironment(bool isActive) {
    allEnvironmentsParent->SetActive(isActive);
}

// Holds the item's animators for 950 ms. A part's burst ends after 750 ms, when the part sets its
// entry trigger and begins to fade in, so the animators resume about 200 ms into that fade.
Task EnvironmentSystem::WaitAnimators(Ref<Item> item) {
    const auto animators = item->node->GetAllInChildren<Animator>(true);
    for (const Ref<Animator>& animator : animators) {
        animator->SetEnabled(false);
    }
    co_await Delay(ANIMATOR_PAUSE_MS, Lifetime());
    for (const Ref<Animator>& animator : animators) {
        if (animator) {
            animator->SetEnabled(true);
        }
    }
}

Task EnvironmentSystem::Build(Gifts::EnvironmentItemBuilder::Type type, Items items) {
    const Ref<EnvironmentSystem> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!currentEnvironment || !pass) {
        co_return;
    }
    // Items that were reserved earlier are already listed and are skipped. Reserving leaves
    // activeItemCount alone, so they are counted once, on the next line.
    currentEnvironment->AddActiveItems(items);
    activeItemCount += static_cast<int>(items.size());
    // Kept for the completion report, which follows several waits and has to name the same
    // template as this one.
    const std::optional<std::string> templateId = pass->TemplateID();
    EventLogger::LogEnvironmentItemBuilt(templateId, CurrentEnvironmentId(), type, activeItemCount,
                                         static_cast<int>(items.size()));
    // Read before the build, since completing a page can change the pass. In the first-run pass
    // input is still off when this method ends, and the caller decides when it returns.
    const bool isIntroPass = pass->IsFirstZudOriv();
    isBuildProcessActive = true;
    SetBuildState(BuildingItem);
    CommonSignals::SetInputState(false);
    SetMenuAway(true);
    SetEnvironmentCanvasGroupState(false, CANVAS_FADE_SECONDS);
    co_await Delay(MENU_FADE_MS, Lifetime());
    // The items of this build are already listed as taken, so the button moves on to the item
    // after them.
    TryToSetTaskIconButton();

    std::vector<Task> builds;
    Items created;
    for (const Ref<Item>& item : items) {
        if (!currentEnvironment || !item) {
            continue;
        }
        currentEnvironment->BuildItem(item);
        created.push_back(item);
        builds.push_back(WaitAnimators(item));
        builds.push_back(item->PlayBuildAnimation());
        // Staggers the starts, so builds overlap: three items start at 0, 500 and 1000 ms, and
        // with parts of about 2000 ms the last ends near 3000 ms.
        co_await Delay(ITEM_GAP_MS, Lifetime());
    }
    co_await WhenAll(std::move(builds));
    // The bursts go back to the pool only after all builds have ended, since parts still wait on
    // them until then.
    for (const Ref<Item>& item : created) {
        if (item) {
            item->StopBuildAnimation();
        }
    }
    co_await Delay(MENU_FADE_MS, Lifetime());
    if (pass) {
        // Emptied before a page turn, because the turn can reserve items of the new page in this
        // same list.
        pass->buildWaitingEnvironmentItems.clear();
    }
    // A full page ends in one of three ways: the pass points to another page, a finished pass
    // gives way to a new template, or there is nothing to turn to and only the stage rows are
    // refreshed.
    if (currentEnvironment && currentEnvironment->IsCompleted() && pass) {
        const std::string completedID = currentEnvironment->ID();
        EventLogger::LogEnvironmentComplete(templateId, completedID);
        const EnvironmentAsset* asset = GetEnvironmentAsset();
        if (asset && asset->ID != completedID) {
            co_await CompleteEnvironmentWithAnimation(0.5f);
            // Builders that the full page had no room for are spent on the new one, which runs
            // Build again inside this call.
            co_await CheckWaitingEnvironmentItemsToBuild();
        } else if (pass->eventState == InGameEvents::InGameEventState::Completed && pass->eventIndex == 0 &&
                   IsNewTemplateAvailable()) {
            co_await CompleteEnvironmentTemplateWithAnimation(0.5f);
        } else if (const Ref<ZudOrivUIController> controller = pass->ZudOrivUIController()) {
            // The season's last page is full: the stage rows catch up with what it built.
            controller->ZudOrivFullScreenPanel()->zudOrivSection->CheckGiftContainers();
        }
    }
    SetMenuAway(false);
    SetEnvironmentCanvasGroupState(true, CANVAS_FADE_SECONDS);
    co_await Delay(MENU_FADE_MS, Lifetime());
    isBuildProcessActive = false;
    RemoveFromBuildState(BuildingItem);
    if (!isIntroPass) {
        CommonSignals::SetInputState(true);
    }
}

Task EnvironmentSystem::BuildCachedEnvironmentItems() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!pass || pass->buildWaitingEnvironmentItems.empty()) {
        co_return;
    }
    CommonSignals::SetInputState(false);
    // The cached items can outnumber the places left on the page, so the smaller number is taken.
    const auto count = std::min<std::ptrdiff_t>(std::ssize(pass->buildWaitingEnvironmentItems), PassiveItemCount());
    const Items items(pass->buildWaitingEnvironmentItems.begin(), pass->buildWaitingEnvironmentItems.begin() + count);
    // Takes one waiting builder off for each item but stops at zero: 2 cached items with a count
    // of 1 leave 0, not -1.
    for (std::ptrdiff_t index = 0; index < count && pass->buildWaitingEnvironmentItemCount > 0; ++index) {
        --pass->buildWaitingEnvironmentItemCount;
    }
    co_await Build(Gifts::EnvironmentItemBuilder::Type::Default, items);
    CommonSignals::SetInputState(true);
}

Task EnvironmentSystem::CheckWaitingEnvironmentItemsToBuild() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!pass || pass->buildWaitingEnvironmentItemCount < 1 || !currentEnvironment) {
        co_return;
    }
    co_await WaitUntil([] { return bool(Menu()); }, Lifetime());
    // Reserves no more than the page can hold. With 3 builders waiting and 1 place left, 1 item is
    // reserved and built, and the other 2 builders wait for the next page.
    pass->buildWaitingEnvironmentItems =
        currentEnvironment->AddActiveItems(std::min(pass->buildWaitingEnvironmentItemCount, PassiveItemCount()));
    co_await BuildCachedEnvironmentItems();
}

// True only when the pass is not active and the template named in the event system's text is
// already downloaded, so a change of season does not begin with a download.
bool EnvironmentSystem::IsNewTemplateAvailable() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!pass || pass->eventState == InGameEvents::InGameEventState::Active) {
        return false;
    }
    const Ref<InGameEvents::InGameEventSystem> events = InGameEvents::InGameEventSystem::Instance();
    const std::optional<std::string> text =
        events ? events->IsInGameEventReadyToDownloadAddressableAssets(InGameEvents::InGameEventType::ZudOriv)
               : std::nullopt;
    if (!text || !pass->TemplateCatalog()) {
        return false;
    }
    try {
        return pass->TemplateCatalog()->IsDownloaded(Json::Read<InGameEvents::Stages>(*text).templateID);
    } catch (const JsonError&) {
        // Text that cannot be read counts as no new template and does not break off the build that
        // asked.
        return false;
    }
}

void EnvironmentSystem::SwapPages() {
    if (!nextEnvironment || nextEnvironment == currentEnvironment) {
        return;
    }
    // The old page and its ID are taken now, because SetCurrentEnvironment overwrites the field
    // that both come from.
    const Ref<Environment> previous = currentEnvironment;
    const std::string previousID = CurrentEnvironmentId();
    // The new page begins with nothing built, and the count belongs to the current page.
    activeItemCount = 0;
    SetCurrentEnvironment(nextEnvironment);
    if (previous) {
        // The old page goes only after the new one is current, so listeners never see a gap
        // between the two.
        previous->SetActive(false);
        ReleaseEnvironmentBundle(previousID);
    }
    if (const Ref<InGameEvents::ZudOriv> pass = ZudOriv()) {
        EventLogger::LogEnvironmentStarted(pass->TemplateID(), CurrentEnvironmentId());
    }
}

Task EnvironmentSystem::ShowBookAndSwapPages(float animationDurationMultiplier) {
    const Ref<EnvironmentSystems::TransitionObject> book = TransitionObject();
    co_await book->TakeScreenshot(true);
    co_await book->Display();
    // The swap falls between the two screenshots, so the first is taken with the old page and the
    // second with the new one.
    SwapPages();
    co_await book->TakeScreenshot(false);
    co_await book->ZoomOut();
    if (const Ref<MenuUIController> menu = Menu()) {
        menu->SetMenuButtonsCanvasGroupState(false);
    }
    TryToSetTaskIconButton();
}

// Loads the page that the pass now points to and turns to it. Input is still off when this
// returns; Build, which calls it, switches it on again.
Task EnvironmentSystem::CompleteEnvironmentWithAnimation(float animationDurationMultiplier) {
    const Ref<EnvironmentSystem> self = this;
    CommonSignals::SetInputState(false);
    SetBuildState(CompleteCurrentPage);
    TransitionObject()->Initialize(animationDurationMultiplier);
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const Ref<Environment> shown = currentEnvironment;
    // Cleared before loading, so that a page left from an earlier load is not taken for the result
    // of this one.
    nextEnvironment = nullptr;
    if (pass) {
        co_await pass->InitializeAddressableAssets(std::nullopt);
    }
    if (!self) {
        co_return;
    }
    // A page that did not load, or the same page again, leaves the shown one in place and the book unopened.
    if (!nextEnvironment || nextEnvironment == shown) {
        if (transitionObject) {
            // Made above for a page turn that will not take place.
            Destroy(transitionObject->node);
        }
        TryToSetTaskIconButton();
        RemoveFromBuildState(CompleteCurrentPage);
        co_return;
    }
    co_await ShowBookAndSwapPages(animationDurationMultiplier);
    if (!self) {
        co_return;
    }
    const Ref<EnvironmentSystems::TransitionObject> book = TransitionObject();
    co_await book->PlayPaperAnimation();
    co_await book->ZoomIn();
    if (!self) {
        co_return;
    }
    if (const Ref<MenuUIController> menu = Menu()) {
        menu->SetMenuButtonsCanvasGroupState(true);
    }
    RemoveFromBuildState(CompleteCurrentPage);
}

Task EnvironmentSystem::CompleteEnvironmentTemplateWithAnimation(float animationDurationMultiplier) {
    const Ref<EnvironmentSystem> self = this;
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (!pass) {
        co_return;
    }
    SetBuildState(CompleteCurrentTemplate);
    CommonSignals::SetInputState(false);
    const Ref<MenuUIController> menu = Menu();
    if (menu) {
        menu->SetMenuButtonsState(false);
        menu->SetMenuCanvasGroupStates(false, false);
        if (Extensions::IsLongDevice()) {
            menu->SetMenuButtonsCanvasIgnoreParentGroupsState(true);
        }
    }
    const Ref<Environment> shown = currentEnvironment;
    // A next pass that has started meanwhile keeps its run; its first page already waits.
    if (pass->eventState != InGameEvents::InGameEventState::Active) {
        // Cleared before the activation, so that a page found here afterwards comes from the new
        // run.
        nextEnvironment = nullptr;
        pass->DisableEvent(true);
        InGameEvents::InGameEventSystem::Instance()->TryToActivateInGameEvent(pass, true);
    }
    // Activation that is refused or gives up must not leave the menu waiting for ever.
    co_await WaitUntil(
        [pass] { return !pass || pass->eventState == InGameEvents::InGameEventState::Active || !pass->IsActivating(); },
        Lifetime());
    if (!self) {
        co_return;
    }
    // Looked up again, because the menu found before the wait may be gone.
    const Ref<MenuUIController> shownMenu = Menu();
    if (shownMenu) {
        shownMenu->SetMenuButtonsCanvasIgnoreParentGroupsState(false);
    }
    const bool hasStarted = pass && pass->eventState == InGameEvents::InGameEventState::Active;
    // A pass that started without a new page of its own skips the transition, and the menu comes
    // back either way.
    if (hasStarted && nextEnvironment && nextEnvironment != shown) {
        TransitionObject()->Initialize(animationDurationMultiplier);
        co_await ShowBookAndSwapPages(animationDurationMultiplier);
        if (!self) {
            co_return;
        }
        const Ref<EnvironmentSystems::TransitionObject> book = TransitionObject();
        co_await book->PlayBookAnimation();
        co_await book->ZoomIn();
        if (!self) {
            co_return;
        }
    }
    if (const Ref<MenuUIController> restored = Menu()) {
        restored->SetMenuCanvasGroupStates(true, false);
        restored->SetMenuButtonsCanvasGroupState(true);
        restored->SetMenuButtonsState(true);
    }
    if (!hasStarted) {
        RemoveFromBuildState(CompleteCurrentTemplate);
        // With no new pass the menu is simply given back, so input is released here.
        CommonSignals::SetInputState(true);
        co_return;
    }
    TryToSetTaskIconButton();
    // With a multiplier of 0.5 the state is held for another 125 ms.
    co_await Delay(static_cast<int>(animationDurationMultiplier * MENU_FADE_MS), Lifetime());
    RemoveFromBuildState(CompleteCurrentTemplate);
}

void EnvironmentSystem::ReleaseEnvironmentBundle(const std::string& environmentID) {
    const auto loaded = std::ranges::find(loadedAssets, environmentID, &LoadedPage::ID);
    if (loaded == loadedAssets.end()) {
        return;
    }
    SceneConsole::LogWarning("Release Dependencies");
    // Taken out of the entry before the erase, which makes the iterator invalid. With the entry
    // gone, GetEnvironment can no longer hand out this page.
    const Ref<Environment> instance = loaded->instance;
    loadedAssets.erase(loaded);
    if (const Ref<InGameEvents::ZudOriv> pass = ZudOriv(); pass && pass->Template()) {
        pass->Template()->ReleaseStylizedAssetBundle(environmentID);
    }
    if (instance) {
        // Tweens are stopped first so that none goes on with a destroyed node. The ID passed in
        // can be the page's own string, so it must not be read after the destruction.
        Tween::KillTarget(instance->node);
        DestroyImmediate(instance->node);
    }
}

void EnvironmentSystem::ReleaseCurrentEnvironmentOnRestart() {
    if (currentEnvironment) {
        ReleaseEnvironmentBundle(currentEnvironment->ID());
        // With no current page, the next page that loads goes on screen at once and does not wait
        // for a page turn.
        currentEnvironment = nullptr;
    }
}

void EnvironmentSystem::TryToSetTaskIconButton() {
    SetBrushButton();
    if (!itemIndicatorIconButton) {
        return;
    }
    const Ref<Node> button = itemIndicatorIconButton->node;
    // Hidden first, so that each early return below leaves no button over an item that is already
    // built.
    button->SetActive(false);
    const Ref<Item> next = currentEnvironment ? currentEnvironment->GetNextItem() : nullptr;
    const Ref<EnvironmentSystems::ItemIndicator> indicator =
        next ? next->node->Get<EnvironmentSystems::ItemIndicator>() : nullptr;
    if (!indicator || !indicator->itemIndicatorIcon) {
        return;
    }
    const Ref<SpriteRenderer> icon = indicator->itemIndicatorIcon;
    // Where the icon stands when the scenery is at rest: a page turn steps the scenery back while this runs, and the
    // button stays after it.
    taskIconTarget = node->InverseTransformPoint(icon->node->Position());
    // Not awaited: the picture and the tap are set now, and the place follows once the canvas is
    // active.
    PlaceTaskIconButton();
    if (const Ref<Image> image = button->Get<Image>()) {
        image->SetSprite(icon->GetSprite());
    }
    button->SetActive(true);
    // The button now carries the same sprite, so the icon in the scenery is switched off to avoid
    // showing it twice.
    icon->node->SetActive(false);
    itemIndicatorIconButton->SetOnClick(this, [] {
        if (const Ref<MenuUIController> menu = Menu()) {
            menu->InvokePlayButton();
        }
    });
}

Task EnvironmentSystem::PlaceTaskIconButton() {
    // A build puts the canvas away; the point is taken once it is back.
    const Ref<Node> canvas = itemIndicatorIconButton->node->Parent();
    co_await WaitUntil([canvas] { return !canvas || canvas->IsActiveInHierarchy(); }, Lifetime());
    if (canvas && itemIndicatorIconButton) {
        Canvas::FollowCameras();
        // The target is read after the wait, so when several calls were pending they all use the
        // latest one.
        itemIndicatorIconButton->node->SetLocalPosition(Extensions::GetScreenPoint(taskIconTarget, canvas));
    }
}

void EnvironmentSystem::SetBrushButton() {
    if (!brushButton) {
        return;
    }
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    brushButton->SetButton(pass ? pass->StageIndex() : 0, brushButton->node->GetInParent<Canvas>());
}

float EnvironmentSystem::EnvironmentsParentY() const {
    return allEnvironmentsParent ? allEnvironmentsParent->Position().y : 0;
}

void EnvironmentSystem::SetEnvironmentCanvasGroupState(bool isActive, float duration) {
    if (!environmentCanvasGroup) {
        return;
    }
    const Ref<CanvasGroup> group = environmentCanvasGroup;
    // A fade out still under way would otherwise switch the group off at its end, even though it
    // had been shown again meanwhile.
    Tween::KillTarget(group);
    if (isActive) {
        group->node->SetActive(true);
        group->SetAlpha(0);
        Tween::Fade(group, 1, duration);
    } else {
        Tween::Fade(group, 0, duration).OnComplete([group] {
            if (group) {
                // The node is switched off only after the fade, as it would otherwise vanish at
                // once.
                group->node->SetActive(false);
            }
        });
    }
}

// Hides with no fade time and shows with a short fade. On showing, the buttons are worked out
// afresh, since the next item may have changed in between.
void EnvironmentSystem::SetSceneryControlsActive(bool isActive) {
    SetEnvironmentCanvasGroupState(isActive, isActive ? CANVAS_FADE_SECONDS : 0);
    if (isActive) {
        TryToSetTaskIconButton();
    } else if (brushButton) {
        brushButton->node->SetActive(false);
    }
}

void EnvironmentSystem::SetEnvironmentCanvas(Ref<Canvas> canvas, Ref<CanvasGroup> group,
                                             Ref<CustomButton> taskIconButton) {
    environmentCanvas = std::move(canvas);
    environmentCanvasGroup = std::move(group);
    itemIndicatorIconButton = std::move(taskIconButton);
}

REGISTER_TYPE(EnvironmentSystems::EnvironmentCanvas);

void EnvironmentSystems::EnvironmentCanvas::Describe(Fields& fields) {
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("taskIconButton", taskIconButton);
}

void EnvironmentSystems::EnvironmentCanvas::Awake() {
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance()) {
        // Registers once, on waking. If the environment system does not exist by then, this canvas
        // is not handed over later, so the system has to come first.
        environments->SetEnvironmentCanvas(node->Get<Canvas>(), canvasGroup, taskIconButton);
    }
}

REGISTER_TYPE(EnvironmentBackdrop);

void EnvironmentBackdrop::OnEnable() {
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance()) {
        environments->OnCurrentEnvironmentChanged.Subscribe(this, &EnvironmentBackdrop::Refresh);
    }
    // The subscription tells only of later changes, so the present state is read directly.
    Refresh();
}

void EnvironmentBackdrop::OnDisable() {
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance()) {
        environments->OnCurrentEnvironmentChanged.Unsubscribe(this);
    }
}

void EnvironmentBackdrop::Refresh() {
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    if (const Ref<Image> image = node->Get<Image>()) {
        // The picture stands in while no page is current, and also when there is no environment
        // system at all.
        image->SetEnabled(!environments || !environments->currentEnvironment);
    }
}
