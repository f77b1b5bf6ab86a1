/*
 * Brings the season pass's downloadable look into memory and replaces it when its template cannot
 * be used. TryToInitialize checks the player's level, then has the pass load its template,
 * character, environments and stylized catalog in that order, each step needing the one before.
 * Templates come from a fallback reference or from a catalog that is downloaded once and kept on
 * the pass. Since these are coroutines, the pass may vanish at a wait, so a Ref to it is tested
 * before its members are used again.
 */
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/diagnostics/scene_console.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/services/game_data_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/assets/addressable_assets_manager.h"
#include "game/startup/assets/addressable_extensions.h"
#include "game/startup/loading/loading_scene.h"

namespace InGameEvents {

namespace {

// In seconds, unlike the wait below, which is in milliseconds.
constexpr int CATALOG_TIME_OUT_SECONDS = 60;
constexpr int NEXT_TEMPLATE_WAIT_MS = 3000;
// The catalog is recorded among the pass's cached bundles under this ID, by which the cleanup
// recognizes and spares it.
constexpr char CATALOG_BUNDLE_ID[] = "TemplateCatalog";

void Report(const std::string& line) {
    Log::Info("ZUDORIV: {}", line);
}

/// The character of a template's look; none when the template names none or its bundle does not load.
TaskOf<Prefab> LoadMainCharacter(std::string bundle) {
    // An empty Prefab stands for no character, and the caller goes on with it: a missing character
    // does not fail the loading.
    if (bundle.empty()) {
        co_return Prefab();
    }
    const std::shared_ptr<Prefab> character =
        co_await AddressableAssetsManager::TryToLoadAsset<Prefab>(bundle, "GameObject");
    co_return character ? *character : Prefab();
}

Ref<ZudOriv> SeasonPass() {
    const Ref<InGameEventSystem> events = InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<ZudOriv>() : nullptr;
}

} // namespace

Task ZudOrivInitializer::TryToInitialize(std::optional<std::string> targetTemplateID) {
    Report("TryToInitialize: " + targetTemplateID.value_or(""));
    // Both flags are cleared before the first exit, so an attempt that stops early never leaves
    // the result of an earlier one standing.
    isZudOrivReady = false;
    isHeldBackByLevel = false;
    const Ref<ZudOriv> pass = SeasonPass();
    if (!pass) {
        co_return;
    }
    // With a required level index of 20, a last submitted level of 18 holds the pass back and 19
    // lets it through. The flag tells this case from a failed load.
    if (QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel) < pass->requiredLevelIndex - 1) {
        isHeldBackByLevel = true;
        co_return;
    }
    const auto [isLoaded, result] = co_await pass->InitializeAddressableAssets(targetTemplateID);
    if (!pass) {
        co_return;
    }
    if (!isLoaded) {
        // The error is shown through the level's interface, so without a running level the failure
        // stays silent here.
        if (const Ref<GameManager> game = GameManager::Instance(); game && game->gameUIController) {
            game->gameUIController->ShowErrorPanel(result, true);
        }
        co_return;
    }
    LoadingScene::CompleteLoadingSceneStep(LoadingSceneStep::ZudOrivStylizedAssetCatalogInitialized);
    // The pass with index 0 counts as running until it is completed; a numbered one has to be
    // Active.
    const bool isRunning = pass->eventIndex > 0 ? pass->eventState == InGameEventState::Active
                                                : pass->eventState != InGameEventState::Completed;
    if (!isRunning) {
        // Whichever ends first lets the start go on, so a slow download holds it up for 3 seconds
        // at most. The outcome is not looked at: the pass is ready either way.
        co_await WhenAny({pass->TryToDownloadNextTemplate(), Delay(NEXT_TEMPLATE_WAIT_MS)});
    }
    isZudOrivReady = true;
}

// The bool tells whether the whole chain succeeded, the second value just how fetching the
// template went. A later step can therefore fail while the second value is still Success.
TaskOf<std::pair<bool, DownloadOperationResult>>
ZudOriv::InitializeAddressableAssets(std::optional<std::string> targetID) {
    const Ref<ZudOriv> self = this;
    Report("InitializeAddressableAssets: " + targetID.value_or(""));
    co_await WaitUntil(
        [] { return AddressableAssetsManager::Instance() && AddressableAssetsManager::Instance()->IsInitialized(); },
        Lifetime());
    LoadingScene::CompleteLoadingSceneStep(LoadingSceneStep::AddressableAssetsManagerInitialized);
    // Without a target, the template named by the stored stages is loaded.
    const std::string id = targetID.value_or(ZudOrivData().stages->templateID);
    const auto [loaded, result] = co_await TryToGetTemplate(id);
    if (!self) {
        co_return std::pair(false, result);
    }
    if (!loaded) {
        EventLogger::LogZudOrivInitializationFailed(id, result);
        co_return std::pair(false, result);
    }
    LoadingScene::CompleteLoadingSceneStep(LoadingSceneStep::ZudOrivTemplateReceived);
    // Old bundles are cleared after the new template has loaded, so a failed load leaves the cache
    // as it was.
    VerifyCachedAddressableBundles();
    Report("Download Operation Completed: true");
    currentTemplate = loaded;
    // Loaded into a local first, as the pass may be gone by the time the bundle arrives; the
    // member is set after the check.
    Prefab character = co_await LoadMainCharacter(loaded->mainCharacter);
    if (!self) {
        co_return std::pair(false, result);
    }
    mainCharacter = std::move(character);
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    const bool hasEnvironments = environments && co_await environments->InitializeEnvironmentSystem();
    Report(std::string("EnvironmentSystem initialized: ") + (hasEnvironments ? "true" : "false"));
    // The environment system is tested once more, because it too may have gone during its own
    // initialization.
    if (!self || !hasEnvironments || !environments) {
        co_return std::pair(false, result);
    }
    LoadingScene::CompleteLoadingSceneStep(LoadingSceneStep::EnvironmentSystemInitialized);
    const EnvironmentAsset* page = environments->GetEnvironmentAsset();
    // The page decides which styles are loaded, so the environments must be ready first. Without a
    // page the result is false.
    const bool isStyled = page && co_await loaded->InitializeStylizedAssetCatalog(page->ID);
    Report(std::string("Stylized Assets initialized: ") + (isStyled ? "true" : "false"));
    co_return std::pair(isStyled, result);
}

TaskOf<ZudOriv::Loaded> ZudOriv::TryToGetTemplate(std::string targetTemplateID) {
    const Ref<ZudOriv> self = this;
    // The fallback template is resolved without the catalog, so it does not depend on the
    // catalog's download.
    if (targetTemplateID == fallbackStages->templateID) {
        Report("TryToGetTemplate => fallbackTemplateReference");
        const std::optional<std::string> reference = co_await FallbackTemplateReference();
        auto loaded = reference ? co_await AddressableAssetsManager::TryToLoadAsset<ZudOrivTemplate>(*reference,
                                                                                                     "ZudOrivTemplate")
                                : nullptr;
        // Nothing loaded is no success, whatever the reference said.
        co_return Loaded(loaded, loaded ? DownloadOperationResult::Success : DownloadOperationResult::Aborted);
    }
    Report("TryToGetTemplate => " + targetTemplateID);
    const DownloadOperationResult result = co_await GetTemplateCatalogAsync();
    Report(std::string("GetTemplateCatalogAsync => ") + EnumName(result));
    // A successful download is turned into Aborted when there is no pass or catalog to use it
    // with, so that no null template is reported as Success.
    if (!self || !templateCatalog) {
        co_return Loaded(nullptr,
                         result == DownloadOperationResult::Success ? DownloadOperationResult::Aborted : result);
    }
    // This copy keeps the catalog alive through the wait, even if the pass lets go of its own.
    const std::shared_ptr<ZudOrivTemplateCatalog> catalog = templateCatalog;
    co_return co_await catalog->GetZudOrivTemplate(targetTemplateID);
}

TaskOf<std::optional<std::string>> ZudOriv::FallbackTemplateReference() const {
    const std::string starter = RemoteData().starterPassId;
    // Copied, because the loops suspend between items and must not depend on the member meanwhile.
    const std::vector<ZudOrivTemplateDictionary::TemplateItem> items = fallbackTemplates.templates;
    // The remote starter is tried first. With templates A and B and starter B, B is checked before
    // A; if B is not in the asset catalog, the second loop settles for the first one that is.
    for (const auto& item : items) {
        if (item.id == starter && !item.assetReference.empty() &&
            co_await AddressableSystem::Extensions::IsExistInCatalog(item.assetReference)) {
            co_return item.assetReference;
        }
    }
    for (const auto& item : items) {
        if (!item.assetReference.empty() &&
            co_await AddressableSystem::Extensions::IsExistInCatalog(item.assetReference)) {
            co_return item.assetReference;
        }
    }
    co_return std::nullopt;
}

TaskOf<DownloadOperationResult> ZudOriv::GetTemplateCatalogAsync() {
    // Once kept, the catalog is not downloaded again; a failed attempt keeps nothing, so the next
    // call tries anew.
    if (templateCatalog) {
        co_return DownloadOperationResult::Success;
    }
    const Ref<ZudOriv> self = this;
    const std::string reference = templateCatalogReference;
    const auto [result, catalog] = co_await AddressableAssetsManager::TryToDownloadDependencies<ZudOrivTemplateCatalog>(
        reference, CATALOG_TIME_OUT_SECONDS, "ZudOrivTemplateCatalog");
    if (result != DownloadOperationResult::Success) {
        co_return result;
    }
    if (!self || !catalog) {
        co_return DownloadOperationResult::Aborted;
    }
    templateCatalog = catalog;
    // Recorded after the download has succeeded, so that the cache's list does not name a bundle
    // that never came.
    AddressableAssetsManager::AddAddressableAssetBundleData(
        {.source = AddressableAssetSource::ZudOriv, .ID = CATALOG_BUNDLE_ID, .guid = reference});
    co_return DownloadOperationResult::Success;
}

TaskOf<bool> ZudOriv::TryToDownloadNextTemplate() {
    Report("TryToDownloadNextTemplate");
    // One download at a time: a second caller gets false at once and does not wait for the first.
    if (isNextTemplateDownloading) {
        co_return false;
    }
    const Ref<ZudOriv> self = this;
    isNextTemplateDownloading = true;
    // The destructor lowers the flag on every way out, early returns and exceptions included.
    // Without it, one failed attempt would block later downloads.
    struct Clear {
        Ref<ZudOriv> pass;
        ~Clear() {
            if (pass) {
                pass->isNextTemplateDownloading = false;
            }
        }
    } clear{self};
    co_await WaitUntil(
        [] { return InGameEventSystem::Instance() && InGameEventSystem::Instance()->IsCalendarDataReceived(); },
        Lifetime());
    // The text is both answer and content: none means that nothing is ready, otherwise it holds
    // the next window's stages.
    const std::optional<std::string> text =
        InGameEventSystem::Instance()->IsInGameEventReadyToDownloadAddressableAssets(InGameEventType::ZudOriv);
    Report(std::string("TryToDownloadNextTemplate Ready: ") + (text ? "true" : "false"));
    if (!text) {
        co_return false;
    }
    std::shared_ptr<Stages> next;
    try {
        next = Json::Read<std::shared_ptr<Stages>>(*text);
    } catch (const JsonError& error) {
        Log::Warning("ZUDORIV: the next window's stages are unreadable: {}", error.what());
        co_return false;
    }
    // The template is fetched but not made current; the caller learns just whether it loaded.
    const auto loaded = co_await TryToGetTemplate(next->templateID);
    co_return loaded.first != nullptr;
}

void ZudOriv::VerifyCachedAddressableBundles() {
    auto& outdated = ZudOrivData().outdatedTemplates;
    const std::string current = ZudOrivData().stages->templateID;
    for (const AddressableAssetBundleData& bundle :
         AddressableAssetsManager::GetCachedAddressableAssetBundleData(AddressableAssetSource::ZudOriv)) {
        // The erase stands last because it changes the list: the catalog and the current template
        // are ruled out before it. With A outdated, B current and both cached, A is cleared and
        // leaves the list. An outdated ID without a cached bundle stays listed.
        if (bundle.ID != CATALOG_BUNDLE_ID && bundle.ID != current && std::erase(outdated, bundle.ID) > 0) {
            AddressableAssetsManager::ClearCacheBundle(bundle);
        }
    }
}

bool ZudOriv::AreAllAddressableAssetsDownloaded(const DateInfo& window) const {
    // This check starts no download: without a catalog, or with unreadable stages, the answer is
    // simply false.
    if (!templateCatalog) {
        return false;
    }
    try {
        return templateCatalog->IsDownloaded(Json::Read<Stages>(window.eventSpecificData).templateID);
    } catch (const JsonError&) {
        return false;
    }
}

bool ZudOriv::IsTemplateCatalogOwnID(const std::string& ID) const {
    return ID == ZudOrivData().stages->templateID;
}

Task ZudOriv::ResetForUnknownTemplate() {
    const Ref<ZudOriv> self = this;
    // The pass with index 0 is reset on the spot, without asking the calendar for a successor.
    if (eventIndex == 0) {
        DisableEvent(true);
        PrepareForInitialize();
        data.reset();
        co_return;
    }
    const Ref<InGameEventSystem> events = InGameEventSystem::Instance();
    // The calendar must be known before a next template can be looked for. If the request fails,
    // the method leaves before changing anything, so the reset can be tried again.
    if (!events->IsCalendarDataReceived()) {
        const auto answer = co_await ZubZorphServices::GameDataService().GetGameData();
        if (!self || !answer.Success()) {
            co_return;
        }
    }
    DisableEvent(true);
    currentTemplate.reset();
    // Both ends move back a year, which puts a window running now into the past, given that it is
    // shorter than a year.
    startDateTime = startDateTime.AddYears(-1);
    finishDateTime = finishDateTime.AddYears(-1);
    Log::Error("resetZudOrivData 1");
    if (events->IsInGameEventReadyToDownloadAddressableAssets(InGameEventType::ZudOriv)) {
        Log::Error("resetZudOrivData 2");
        const bool hasNext = co_await TryToDownloadNextTemplate();
        if (!self) {
            co_return;
        }
        // Done after the download and before activation, so the pass starts the next window from a
        // prepared state.
        PrepareForInitialize();
        if (hasNext) {
            // This path returns before the data is dropped below, which is meant for a pass
            // without a next template.
            InGameEventSystem::Instance()->TryToActivateInGameEvent(this, false);
            co_return;
        }
    } else {
        PrepareForInitialize();
    }
    // Without a next template the data that names the unknown one must go, or every retry asks for it again.
    data.reset();
}

} // namespace InGameEvents
