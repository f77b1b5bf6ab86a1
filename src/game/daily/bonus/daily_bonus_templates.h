#pragma once

#include "game/foundation/catalog.h"
#include "game/level_ui/styles/stylized_asset_bundle.h"
#include "game/shop/special_offers/localized_text_data.h"
#include "game/startup/assets/download_operation_result.h"

#include <map>
#include <memory>

namespace DailyBonus {

/// The look of the daily bonus pop-up: its texts and the styles of its parts. The shipped fallback needs no download;
/// the others come with the downloadable template catalog.
class DailyBonusTemplate : public Object {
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
};

struct DailyBonusTemplateAsset {
    void Describe(Fields& fields);

    std::string ID;
    /// The download that holds the template.
    std::string templateAsset;
};

/// The templates on offer, itself a download. It keeps the templates it loaded in this run until they are released.
class DailyBonusTemplateCatalog : public Collection<DailyBonusTemplateAsset> {
public:
    using Answer = std::pair<std::shared_ptr<DailyBonusTemplate>, DownloadOperationResult>;

    /// An empty id is the first entry's. An id that the catalog lacks, or a failed download, is `Aborted`.
    TaskOf<Answer> GetTemplate(std::string ID);
    bool IsDownloaded(const std::string& ID) const { return templates.contains(ID); }
    void RemoveTemplate(const std::string& ID) { templates.erase(ID); }

private:
    std::map<std::string, std::shared_ptr<DailyBonusTemplate>> templates;
};

} // namespace DailyBonus
