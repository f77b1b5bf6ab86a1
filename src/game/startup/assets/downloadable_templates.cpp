/*
 * Ties templates and catalog entries to their named fields, and looks up a template's own texts.
 */
#include "game/startup/assets/downloadable_templates.h"

void DownloadableTemplate::Describe(Fields& fields) {
    fields.Required("ID", ID);
    fields("localizedTextDatas", localizedTextDatas);
    // A virtual call, so the subclass decides whether data without a bundle is accepted.
    if (RequiresStyles()) {
        fields.Required("stylizedAssetBundle", stylizedAssetBundle);
    } else {
        fields("stylizedAssetBundle", stylizedAssetBundle);
    }
}

std::string DownloadableTemplate::GetLocalizedText(std::string_view key, std::string fallbackText) const {
    const auto found = std::ranges::find(localizedTextDatas, key, &LocalizedTextData::key);
    if (found == localizedTextDatas.end()) {
        return fallbackText;
    }
    // An entry whose text comes out empty counts as missing too, so the caller gets the fallback.
    std::string text = found->TryToGetValue();
    return text.empty() ? fallbackText : text;
}

void DownloadableTemplateAsset::Describe(Fields& fields) {
    fields.Required("ID", ID);
    fields.Required("templateAsset", templateAsset);
}
