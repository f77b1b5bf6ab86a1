#pragma once

#include "game/foundation/catalog.h"
#include "game/level_ui/styles/stylized_asset_bundle.h"
#include "game/startup/assets/addressable_assets_manager.h"
#include "game/startup/assets/download_operation_result.h"
#include "game/ui/text/localized_text_data.h"

#include <algorithm>
#include <map>
#include <memory>

/// A look that a feature downloads: its texts and the styles of its screens. Features name their own subclass.
class DownloadableTemplate : public Object {
public:
    void Describe(Fields& fields) override;

    /// The template's own text for the key, or the fallback when it has none.
    std::string GetLocalizedText(std::string_view key, std::string fallbackText = "") const;
    const GameUI::StylizedAssets::StylizedAssetBundle* StylizedAssetBundle() const { return stylizedAssetBundle.get(); }

    std::string ID;
    std::vector<LocalizedTextData> localizedTextDatas;
    std::shared_ptr<GameUI::StylizedAssets::StylizedAssetBundle> stylizedAssetBundle;
    /// Its assets were loaded; not stored.
    bool isInitialized = false;

protected:
    /// Whether a template must bring its styles.
    virtual bool RequiresStyles() const { return false; }
};

/// An entry of a catalog of looks.
struct DownloadableTemplateAsset {
    void Describe(Fields& fields);

    std::string ID;
    /// The download that holds the template.
    std::string templateAsset;
};

/// The templates on offer, itself a download. It keeps the templates that it loaded until the feature lets them go.
/// The features differ only in what an id that the catalog lacks does besides: `OnUnknownID`.
template <std::derived_from<DownloadableTemplate> Template, AddressableAssetSource SOURCE>
class DownloadableTemplateCatalog : public Collection<DownloadableTemplateAsset> {
public:
    using Answer = std::pair<std::shared_ptr<Template>, DownloadOperationResult>;

    /// An empty id is the first entry's. An id that the catalog lacks, or a failed download, is `Aborted`.
    TaskOf<Answer> GetTemplate(std::string ID) {
        constexpr int DOWNLOAD_TIME_OUT_SECONDS = 60;
        if (ID.empty() && !items.empty()) {
            ID = items.front().ID;
        }
        if (const auto loaded = templates.find(ID); loaded != templates.end()) {
            co_return Answer(loaded->second, DownloadOperationResult::Success);
        }
        const auto entry = std::ranges::find(items, ID, &DownloadableTemplateAsset::ID);
        if (entry == items.end()) {
            OnUnknownID();
            co_return Answer(nullptr, DownloadOperationResult::Aborted);
        }
        const DownloadableTemplateAsset asset = *entry;
        const auto [result, loaded] = co_await AddressableAssetsManager::TryToDownloadDependencies<Template>(
            asset.templateAsset, DOWNLOAD_TIME_OUT_SECONDS, "Template:" + asset.ID);
        if (result != DownloadOperationResult::Success || !loaded) {
            co_return Answer(nullptr, DownloadOperationResult::Aborted);
        }
        templates[asset.ID] = loaded;
        AddressableAssetsManager::AddAddressableAssetBundleData(
            {.source = SOURCE, .ID = asset.ID, .guid = asset.templateAsset});
        co_return Answer(loaded, DownloadOperationResult::Success);
    }

    bool IsDownloaded(const std::string& ID) const { return templates.contains(ID); }
    /// Forgets a released template, so that the next run loads it again.
    void Forget(const std::string& ID) { templates.erase(ID); }

protected:
    virtual void OnUnknownID() {}

private:
    std::map<std::string, std::shared_ptr<Template>> templates;
};
