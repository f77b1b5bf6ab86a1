#pragma once

#include "game/startup/assets/downloadable_templates.h"

namespace DailyBonus {

/// The look of the daily bonus pop-up: its texts and the styles of its parts. The shipped fallback needs no download;
/// the others come with the downloadable template catalog.
class DailyBonusTemplate : public DownloadableTemplate {
protected:
    bool RequiresStyles() const override { return true; }
};

using DailyBonusTemplateAsset = DownloadableTemplateAsset;

/// The templates on offer. An id that it lacks is only `Aborted`: the bonus keeps its shipped look.
class DailyBonusTemplateCatalog
    : public DownloadableTemplateCatalog<DailyBonusTemplate, AddressableAssetSource::DailyBonus> {};

} // namespace DailyBonus
