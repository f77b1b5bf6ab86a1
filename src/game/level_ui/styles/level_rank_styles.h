#pragma once

#include "game/foundation/catalog.h"
#include "game/level/content/level_rank.h"
#include "game/level_ui/styles/stylized_asset_bundle.h"

/// The looks of normal, hard, very hard and bonus levels.
namespace GameUI::StylizedAssets::LevelRankBased {

class StylizedAssetBundle : public StylizedAssets::StylizedAssetBundle {
public:
    void Describe(Fields& fields) override;

    LevelRank rank = LevelRank::Normal;
};

class StylizedAssetCatalog : public SingletonScriptableObject<StylizedAssetCatalog> {
public:
    void Describe(Fields& fields) override;

    /// Null when the rank has no such entry.
    const StylizedAsset* GetAsset(LevelRank rank, StylizedAssetKind type, std::string_view assetID) const;
    const StylizedAsset* GetAsset(LevelRank rank, const StylizedComponent& component) const;
    /// Styles every component on and below a node, but for those that style themselves.
    void Apply(LevelRank rank, const AnyNode& root) const;

private:
    std::vector<std::shared_ptr<StylizedAssetBundle>> bundles;
};

/// Styles by the rank of the player's current level.
class StylizedAssetInitializer : public StylizedAssets::StylizedAssetInitializer {
public:
    void Initialize(StylizedComponent& component) override;
};

} // namespace GameUI::StylizedAssets::LevelRankBased

using LevelRankStyles = GameUI::StylizedAssets::LevelRankBased::StylizedAssetCatalog;
