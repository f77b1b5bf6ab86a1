/*
 * Stores style entries in one list per kind and looks them up by id. AddStylizedAsset sorts an
 * entry into its list by its actual type, and GetAsset searches the list of the kind asked for.
 * Results point to entries that the bundle owns.
 */
#include "game/level_ui/styles/stylized_asset_bundle.h"

#include "game/level_ui/styles/stylized_component.h"
REGISTER_TYPE(GameUI::StylizedAssets::StylizedAssetBundle);

namespace GameUI::StylizedAssets {

namespace {

template <class Asset>
const StylizedAsset* Find(const std::vector<std::shared_ptr<Asset>>& assets, std::string_view assetID) {
    // With a repeated id the first entry is found, so adding another under the same id does not
    // replace it.
    const auto found = std::ranges::find(assets, assetID, &Asset::assetID);
    return found == assets.end() ? nullptr : found->get();
}

template <class Asset>
void AddIfOfKind(std::vector<std::shared_ptr<Asset>>& assets, const std::shared_ptr<StylizedAsset>& asset) {
    // The cast gives null for another kind, and for a null entry, which therefore lands in no
    // list.
    if (auto ofKind = std::dynamic_pointer_cast<Asset>(asset)) {
        assets.push_back(std::move(ofKind));
    }
}

} // namespace

void StylizedAssetBundle::Describe(Fields& fields) {
    fields("colors", colors);
    fields("materials", materials);
    fields("sprites", sprites);
    fields("gameObjects", gameObjects);
}

const StylizedAsset* StylizedAssetBundle::GetAsset(StylizedAssetKind type, std::string_view assetID) const {
    switch (type) {
    case StylizedAssetKind::Material:
        if (const StylizedAsset* material = Find(materials, assetID)) {
            return material;
        }
        // A material that is not found is looked up among the colours under the same id, so
        // callers that ask for a material must be ready for a StylizedColor.
        [[fallthrough]];
    case StylizedAssetKind::Color:
        return Find(colors, assetID);
    case StylizedAssetKind::Sprite:
        return Find(sprites, assetID);
    case StylizedAssetKind::GameObject:
        return Find(gameObjects, assetID);
    }
    return nullptr;
}

const StylizedAsset* StylizedAssetBundle::GetAsset(const StylizedComponent& component) const {
    return GetAsset(component.StylizedAssetType(), component.assetID);
}

std::shared_ptr<StylizedSprite> StylizedAssetBundle::FindSprite(std::string_view assetID) const {
    const auto found = std::ranges::find(sprites, assetID, &StylizedSprite::assetID);
    return found == sprites.end() ? nullptr : *found;
}

void StylizedAssetBundle::AddStylizedAsset(const std::shared_ptr<StylizedAsset>& asset) {
    AddIfOfKind(colors, asset);
    AddIfOfKind(materials, asset);
    AddIfOfKind(sprites, asset);
    AddIfOfKind(gameObjects, asset);
}

} // namespace GameUI::StylizedAssets
