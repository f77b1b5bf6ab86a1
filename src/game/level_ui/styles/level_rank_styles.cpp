/*
 * Finds the look that belongs to a level's rank and hands it to components. The catalog picks the
 * bundle by rank, and the bundle then picks the entry by kind and id. Apply does this for a whole
 * tree with a given rank, while the initializer serves one component with the rank of the player's
 * current level.
 */
#include "game/level_ui/styles/level_rank_styles.h"

#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_manager.h"
#include "game/level_ui/styles/stylized_component.h"

REGISTER_TYPE(GameUI::StylizedAssets::LevelRankBased::StylizedAssetBundle);
REGISTER_TYPE(GameUI::StylizedAssets::LevelRankBased::StylizedAssetCatalog);
REGISTER_TYPE(GameUI::StylizedAssets::LevelRankBased::StylizedAssetInitializer);

namespace GameUI::StylizedAssets::LevelRankBased {

void StylizedAssetBundle::Describe(Fields& fields) {
    StylizedAssets::StylizedAssetBundle::Describe(fields);
    fields.Required("rank", rank);
}

void StylizedAssetCatalog::Describe(Fields& fields) {
    fields.Required("bundles", bundles);
}

const StylizedAsset* StylizedAssetCatalog::GetAsset(LevelRank rank, StylizedAssetKind type,
                                                    std::string_view assetID) const {
    // The first bundle of a rank wins, so a second one for the same rank is never reached. The
    // search reads through each pointer, so the list must not hold a null.
    const auto bundle = std::ranges::find(bundles, rank, &StylizedAssetBundle::rank);
    return bundle == bundles.end() ? nullptr : (*bundle)->GetAsset(type, assetID);
}

const StylizedAsset* StylizedAssetCatalog::GetAsset(LevelRank rank, const StylizedComponent& component) const {
    return GetAsset(rank, component.StylizedAssetType(), component.assetID);
}

void StylizedAssetCatalog::Apply(LevelRank rank, const AnyNode& root) const {
    for (const Ref<StylizedComponent>& component : root->GetAllInChildren<StylizedComponent>(true)) {
        if (!component->selfInitialize) {
            // A component without an entry is still initialized, with null.
            component->Initialize(GetAsset(rank, *component));
        }
    }
}

void StylizedAssetInitializer::Initialize(StylizedComponent& component) {
    const LevelRank rank = LevelManager::Instance()->GetLevelRank(UserDataController::Instance()->levelIndex);
    component.Initialize(StylizedAssetCatalog::Instance()->GetAsset(rank, component));
}

} // namespace GameUI::StylizedAssets::LevelRankBased
