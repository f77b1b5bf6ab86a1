#include "game/daily/bonus/daily_bonus_templates.h"

#include "game/startup/assets/addressable_assets_manager.h"

REGISTER_TYPE(DailyBonus::DailyBonusTemplate);
REGISTER_TYPE(DailyBonus::DailyBonusTemplateCatalog);

namespace DailyBonus {

namespace {

constexpr int DOWNLOAD_TIME_OUT_SECONDS = 60;

} // namespace

void DailyBonusTemplate::Describe(Fields& fields) {
    fields.Required("ID", ID);
    fields("localizedTextDatas", localizedTextDatas);
    fields.Required("stylizedAssetBundle", stylizedAssetBundle);
}

std::string DailyBonusTemplate::GetLocalizedText(std::string_view key, std::string fallbackText) const {
    const auto found = std::ranges::find(localizedTextDatas, key, &LocalizedTextData::key);
    if (found == localizedTextDatas.end()) {
        return fallbackText;
    }
    std::string text = found->TryToGetValue();
    return text.empty() ? fallbackText : text;
}

void DailyBonusTemplateAsset::Describe(Fields& fields) {
    fields.Required("ID", ID);
    fields.Required("templateAsset", templateAsset);
}

TaskOf<DailyBonusTemplateCatalog::Answer> DailyBonusTemplateCatalog::GetTemplate(std::string ID) {
    if (ID.empty() && !items.empty()) {
        ID = items.front().ID;
    }
    if (const auto loaded = templates.find(ID); loaded != templates.end()) {
        co_return Answer(loaded->second, DownloadOperationResult::Success);
    }
    const auto entry = std::ranges::find(items, ID, &DailyBonusTemplateAsset::ID);
    if (entry == items.end()) {
        co_return Answer(nullptr, DownloadOperationResult::Aborted);
    }
    const DailyBonusTemplateAsset asset = *entry;
    const auto [result, loaded] = co_await AddressableAssetsManager::TryToDownloadDependencies<DailyBonusTemplate>(
        asset.templateAsset, DOWNLOAD_TIME_OUT_SECONDS, "Template:" + asset.ID);
    if (result != DownloadOperationResult::Success || !loaded) {
        co_return Answer(nullptr, DownloadOperationResult::Aborted);
    }
    templates[asset.ID] = loaded;
    AddressableAssetsManager::AddAddressableAssetBundleData(
        {.source = AddressableAssetSource::DailyBonus, .ID = asset.ID, .guid = asset.templateAsset});
    co_return Answer(loaded, DownloadOperationResult::Success);
}

} // namespace DailyBonus
