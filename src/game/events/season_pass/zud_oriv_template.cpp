/*
 * Loads the templates of the pass and answers from them which page a token count has reached, how
 * many of its items are built and which style bundle belongs to it. The catalog downloads a
 * template at its first request and keeps it for later ones. The template in turn downloads its
 * atlases and one page's style bundle, whose page then becomes the active one that
 * StylizedAssetBundle looks up. The order of environmentAssets matters, since token counts are
 * used up page by page along it.
 */
#include "game/events/season_pass/zud_oriv_template.h"

#include "engine/core/log.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/startup/assets/addressable_assets_manager.h"

REGISTER_TYPE(InGameEvents::ZudOrivTemplate);
REGISTER_TYPE(InGameEvents::ZudOrivTemplateCatalog);
REGISTER_TYPE(InGameEvents::ZudOrivTemplateDictionary);

namespace InGameEvents {

namespace {

constexpr int TEMPLATE_TIME_OUT_SECONDS = 60;

// Scans a vector of pairs by id. The result must be compared with the end of that same vector.
template <class Pairs, class Key>
auto FindIn(Pairs& pairs, const Key& key) {
    return std::ranges::find(pairs, key, [](const auto& pair) { return pair.first; });
}

} // namespace

void EnvironmentAsset::Describe(Fields& fields) {
    fields("ID", ID);
    fields("prefab", prefab);
    fields("atlasReferences", atlasReferences);
    fields("stylizedAssetBundle", stylizedAssetBundle);
    fields("ItemCount", ItemCount);
}

void ZudOrivTemplate::Describe(Fields& fields) {
    fields("localizedTextDatas", localizedTextDatas);
    fields("ID", ID);
    fields("environmentAssets", environmentAssets);
    fields("atlasReferences", atlasReferences);
    fields("mainCharacter", mainCharacter);
}

const EnvironmentAsset* ZudOrivTemplate::GetEnvironmentAsset(int index) const {
    return index >= 0 && index < std::ssize(environmentAssets) ? &environmentAssets[index] : nullptr;
}

const EnvironmentAsset* ZudOrivTemplate::GetEnvironmentAsset(const std::string& environmentID) const {
    const auto found = std::ranges::find(environmentAssets, environmentID, &EnvironmentAsset::ID);
    // GetNextEnvironmentAsset cannot find an unknown id either, so the fallback is the first page,
    // or null when there are no pages.
    return found != environmentAssets.end() ? &*found : GetNextEnvironmentAsset(environmentID);
}

const EnvironmentAsset* ZudOrivTemplate::GetNextEnvironmentAsset(const std::string& environmentID) const {
    if (environmentAssets.empty()) {
        return nullptr;
    }
    const auto found = std::ranges::find(environmentAssets, environmentID, &EnvironmentAsset::ID);
    if (found == environmentAssets.end()) {
        return &environmentAssets.front();
    }
    return std::next(found) == environmentAssets.end() ? &*found : &*std::next(found);
}

std::string ZudOrivTemplate::GetLocalizedText(const std::string& key, const std::string& fallbackText) const {
    const auto found = std::ranges::find(localizedTextDatas, key, &LocalizedTextData::key);
    const std::string text = found != localizedTextDatas.end() ? found->TryToGetValue() : "";
    // A missing key and an entry whose value is empty both end in the fallback.
    return text.empty() ? fallbackText : text;
}

int ZudOrivTemplate::GetEnvironmentIndexByTokenCount(int tokens) const {
    int sum = 0;
    for (int index = 0; index < std::ssize(environmentAssets); ++index) {
        // The page is the first whose running sum exceeds the tokens. With counts 5, 5 and 0, 4
        // tokens give index 0 and 5 tokens give index 1, since a full page counts as passed.
        sum += environmentAssets[index].ItemCount;
        if (sum > tokens) {
            return index;
        }
    }
    // No sum exceeded the tokens, so the last page is taken: with counts 5, 5 and 0, 10 tokens
    // give index 2. An empty list gives 0, for which GetEnvironmentAsset returns null.
    return std::max(0, static_cast<int>(environmentAssets.size()) - 1);
}

int ZudOrivTemplate::GetEnvironmentItemCountByIndex(int index) const {
    const EnvironmentAsset* asset = GetEnvironmentAsset(index);
    // An index out of range gives 0, the same as a page on which nothing is built.
    return asset ? asset->ItemCount : 0;
}

int ZudOrivTemplate::GetTotalBuildableEnvironmentCount() const {
    return static_cast<int>(
        std::ranges::count_if(environmentAssets, [](const auto& asset) { return asset.ItemCount > 0; }));
}

int ZudOrivTemplate::GetActiveItemCountByTokenCount(int tokens, bool isLeagueEnvironmentActive) const {
    if (isLeagueEnvironmentActive) {
        return 0;
    }
    const auto lastBuildable = std::ranges::find_if(environmentAssets.rbegin(), environmentAssets.rend(),
                                                    [](const auto& asset) { return asset.ItemCount > 0; });
    // Each page that the tokens fill is subtracted, and the rest belongs to the page in progress.
    // With counts 5, 5 and 0, 7 tokens leave 2 on the second page, and 5 tokens leave 0 there,
    // because the first page is done.
    for (auto asset = environmentAssets.begin(); asset != environmentAssets.end() && tokens >= asset->ItemCount;
         ++asset) {
        // Without this case a finished pass would show an empty page: with counts 5, 5 and 0, 10
        // tokens reach the second page as 5 and return 5 instead of 0. Addresses are compared
        // because one iterator runs forward and the other backward.
        if (tokens == asset->ItemCount && asset->ItemCount > 0 && lastBuildable != environmentAssets.rend() &&
            &*asset == &*lastBuildable) {
            return asset->ItemCount;
        }
        tokens -= asset->ItemCount;
    }
    return tokens;
}

bool ZudOrivTemplate::MastersLeagueExist() const {
    return std::ranges::any_of(environmentAssets, [](const auto& asset) { return asset.ItemCount == 0; });
}

TaskOf<bool> ZudOrivTemplate::InitializeStylizedAssetCatalog(std::string environmentID) {
    // The handles of an earlier call are dropped before the atlases are requested again, so
    // repeated calls do not pile them up.
    loadedSpriteAtlases.clear();
    for (const std::string atlas : atlasReferences) {
        auto [result, handle] = co_await AddressableAssetsManager::TryToDownloadDependencies<std::vector<Sprite>>(
            atlas, TEMPLATE_TIME_OUT_SECONDS, "ZudOrivAtlas:" + ID);
        // An atlas that fails to load is left out and does not fail the call. Only a missing page
        // or a missing style bundle returns false.
        if (handle) {
            loadedSpriteAtlases.push_back(std::move(handle));
        }
    }
    const EnvironmentAsset* environment = GetEnvironmentAsset(environmentID);
    if (!environment) {
        co_return false;
    }
    // Both strings are copied before the wait, so the rest does not rely on the pointer into
    // environmentAssets. The id is the found page's own, which differs from the requested one when
    // an unknown id fell back to the first page.
    const std::string reference = environment->stylizedAssetBundle;
    const std::string id = environment->ID;
    auto [result, bundle] = co_await AddressableAssetsManager::TryToDownloadDependencies<StyleBundle>(
        reference, TEMPLATE_TIME_OUT_SECONDS, "ZudOrivStyle:" + id);
    if (!bundle) {
        co_return false;
    }
    AddStylizedAssetBundle(id, std::move(bundle));
    co_return true;
}

void ZudOrivTemplate::AddStylizedAssetBundle(const std::string& environmentID, std::shared_ptr<StyleBundle> bundle) {
    activeEnvironmentID = environmentID;
    Log::Info("Add New Stylized Asset Bundle: {}", environmentID);
    // There is one entry per page: a bundle loaded again for the same id replaces the old one.
    if (auto found = FindIn(loadedStylizedAssetBundles, environmentID); found != loadedStylizedAssetBundles.end()) {
        found->second = std::move(bundle);
    } else {
        loadedStylizedAssetBundles.emplace_back(environmentID, std::move(bundle));
    }
}

void ZudOrivTemplate::ReleaseStylizedAssetBundle(const std::string& environmentID) {
    // The handle is kept: the page's panels may ask for their look until the next page has styled them.
    if (FindIn(loadedStylizedAssetBundles, environmentID) != loadedStylizedAssetBundles.end()) {
        Log::Info("Released the style of {}", environmentID);
    }
}

// The pointer is borrowed from the list. Adding another bundle for the same page can destroy the
// one it points to.
ZudOrivTemplate::StyleBundle* ZudOrivTemplate::StylizedAssetBundle() const {
    const auto found = FindIn(loadedStylizedAssetBundles, activeEnvironmentID);
    return found != loadedStylizedAssetBundles.end() ? found->second.get() : nullptr;
}

void ZudOrivTemplateCatalog::Entry::Describe(Fields& fields) {
    fields("ID", ID);
    fields("templateAsset", templateAsset);
}

void ZudOrivTemplateCatalog::Describe(Fields& fields) {
    fields("items", items);
}

// Tells whether GetZudOrivTemplate has already loaded the template, while Contains only asks
// whether the catalog lists it.
bool ZudOrivTemplateCatalog::IsDownloaded(const std::string& ID) const {
    return FindIn(zudOrivTemplates, ID) != zudOrivTemplates.end();
}

bool ZudOrivTemplateCatalog::Contains(const std::string& ID) const {
    return std::ranges::find(items, ID, &Entry::ID) != items.end();
}

TaskOf<ZudOrivTemplateCatalog::Loaded> ZudOrivTemplateCatalog::GetZudOrivTemplate(std::string ID) {
    // The empty id is resolved before the lookup, so the template is stored under its real id.
    // With an empty catalog the id stays empty and ends in the unknown case below.
    if (ID.empty() && !items.empty()) {
        ID = items.front().ID;
    }
    if (const auto loaded = FindIn(zudOrivTemplates, ID); loaded != zudOrivTemplates.end()) {
        co_return Loaded(loaded->second, DownloadOperationResult::Success);
    }
    const auto entry = std::ranges::find(items, ID, &Entry::ID);
    if (entry == items.end()) {
        const Ref<InGameEventSystem> events = InGameEventSystem::Instance();
        const Ref<ZudOriv> pass = events ? events->GetInGameEvent<ZudOriv>() : nullptr;
        // Only the pass's own template resets it: an unknown next template must not cost the running pass its gifts.
        if (pass && pass->IsTemplateCatalogOwnID(ID)) {
            co_await pass->ResetForUnknownTemplate();
        }
        co_return Loaded(nullptr, DownloadOperationResult::Aborted);
    }
    // Copied before the wait, so that the entry's iterator is not needed after it.
    const std::string reference = entry->templateAsset;
    const auto [result, asset] = co_await AddressableAssetsManager::TryToDownloadDependencies<ZudOrivTemplate>(
        reference, TEMPLATE_TIME_OUT_SECONDS, "ZudOrivTemplate:" + ID);
    // Whatever the download's own result was, callers see Aborted. Nothing is stored, so the next
    // request tries the download again.
    if (result != DownloadOperationResult::Success || !asset) {
        co_return Loaded(nullptr, DownloadOperationResult::Aborted);
    }
    zudOrivTemplates.emplace_back(ID, asset);
    AddressableAssetsManager::AddAddressableAssetBundleData(
        {.source = AddressableAssetSource::ZudOriv, .ID = ID, .guid = reference});
    co_return Loaded(asset, DownloadOperationResult::Success);
}

void ZudOrivTemplateDictionary::TemplateItem::Describe(Fields& fields) {
    fields("id", id);
    fields("assetReference", assetReference);
}

void ZudOrivTemplateDictionary::Describe(Fields& fields) {
    fields("templates", templates);
}

} // namespace InGameEvents
