#pragma once

#include "game/level_ui/styles/stylized_asset_bundle.h"

// The looks that come with the season pass's downloaded template.

namespace GameUI::StylizedAssets::InGameEvents::ZudOrivEvent {

class StylizedAssetInitializer : public StylizedAssets::StylizedAssetInitializer {
public:
    void Initialize(StylizedComponent& component) override;
};

} // namespace GameUI::StylizedAssets::InGameEvents::ZudOrivEvent
