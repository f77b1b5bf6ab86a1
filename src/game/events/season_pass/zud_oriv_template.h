#pragma once

#include "game/level_ui/styles/stylized_asset_bundle.h"
#include "game/startup/assets/download_operation_result.h"
#include "game/ui/text/localized_text_data.h"

namespace InGameEvents {

/// One page of the menu's environment, as a template lists it. Its references are bundle ids.
struct EnvironmentAsset {
    void Describe(Fields& fields);

    std::string ID;
    /// A bundle that names the page's prefab.
    std::string prefab;
    std::vector<std::string> atlasReferences;
    std::string stylizedAssetBundle;
    /// What builders build here. 0 marks the league's page, which is not built.
    int ItemCount = 5;
};

/// The look of one pass: its texts, its character and the pages that its builders build.
class ZudOrivTemplate : public Object {
public:
    using StyleBundle = GameUI::StylizedAssets::StylizedAssetBundle;

    void Describe(Fields& fields) override;

    const EnvironmentAsset* GetEnvironmentAsset(int index) const;
    /// That page, else the one after it, else the first.
    const EnvironmentAsset* GetEnvironmentAsset(const std::string& environmentID) const;
    /// The page after that one, staying at the last; the first for an unknown id.
    const EnvironmentAsset* GetNextEnvironmentAsset(const std::string& environmentID) const;
    std::string GetLocalizedText(const std::string& key, const std::string& fallbackText) const;

    /// The page that so many claimed builders have reached.
    int GetEnvironmentIndexByTokenCount(int tokens) const;
    int GetEnvironmentItemCountByIndex(int index) const;
    int GetTotalBuildableEnvironmentCount() const;
    /// The built items of the page in progress; the last buildable page stays full.
    int GetActiveItemCountByTokenCount(int tokens, bool isLeagueEnvironmentActive) const;
    bool MastersLeagueExist() const;

    /// Loads the atlases and the style bundle of the page in progress.
    TaskOf<bool> InitializeStylizedAssetCatalog(std::string environmentID);
    void AddStylizedAssetBundle(const std::string& environmentID, std::shared_ptr<StyleBundle> bundle);
    /// The entry stays, so that the page can be styled again once it is back.
    void ReleaseStylizedAssetBundle(const std::string& environmentID);
    /// Null before the style bundle of the active page has loaded.
    StyleBundle* StylizedAssetBundle() const;

    std::vector<LocalizedTextData> localizedTextDatas;
    std::string ID;
    std::vector<EnvironmentAsset> environmentAssets;
    std::vector<std::string> atlasReferences;
    /// A bundle that names the character's prefab; empty for none.
    std::string mainCharacter;

private:
    std::string activeEnvironmentID;
    std::vector<std::pair<std::string, std::shared_ptr<StyleBundle>>> loadedStylizedAssetBundles;
    std::vector<std::shared_ptr<std::vector<Sprite>>> loadedSpriteAtlases;
};

/// The downloadable list of all templates.
class ZudOrivTemplateCatalog : public Object {
public:
    struct Entry {
        void Describe(Fields& fields);

        std::string ID;
        std::string templateAsset;
    };
    using Loaded = std::pair<std::shared_ptr<ZudOrivTemplate>, DownloadOperationResult>;

    void Describe(Fields& fields) override;

    /// An empty id means the first entry. An id that the catalog lacks resets the pass when it is the pass's own.
    TaskOf<Loaded> GetZudOrivTemplate(std::string ID);
    bool IsDownloaded(const std::string& ID) const;
    bool Contains(const std::string& ID) const;

    std::vector<Entry> items;

private:
    std::vector<std::pair<std::string, std::shared_ptr<ZudOrivTemplate>>> zudOrivTemplates;
};

/// The templates that ship with the game, for the introductory pass and as a fallback.
class ZudOrivTemplateDictionary : public Object {
public:
    struct TemplateItem {
        void Describe(Fields& fields);

        std::string id;
        std::string assetReference;
    };

    void Describe(Fields& fields) override;

    std::vector<TemplateItem> templates;
};

} // namespace InGameEvents
