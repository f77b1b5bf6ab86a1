#pragma once

#include "game/level_ui/styles/stylized_asset_bundle.h"

// The looks that come with the event's downloaded template.

namespace GameUI::StylizedAssets::InGameEvents::PayAndProceedEvent {

class StylizedAssetInitializer : public StylizedAssets::StylizedAssetInitializer {
public:
    void Initialize(StylizedComponent& component) override;
};

} // namespace GameUI::StylizedAssets::InGameEvents::PayAndProceedEvent
