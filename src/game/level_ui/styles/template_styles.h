#pragma once

#include "game/level_ui/styles/stylized_asset_bundle.h"

// The looks that come with the downloaded template of a feature. Each feature holds its own bundle; an event's
// initialiser lives in the event's folder.

namespace GameUI::StylizedAssets::DailyBonus {

class StylizedAssetInitializer : public StylizedAssets::StylizedAssetInitializer {
public:
    void Initialize(StylizedComponent& component) override;
};

} // namespace GameUI::StylizedAssets::DailyBonus
