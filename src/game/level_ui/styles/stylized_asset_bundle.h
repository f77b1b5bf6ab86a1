#pragma once

#include "game/level_ui/styles/stylized_asset.h"

class StylizedComponent;

namespace GameUI::StylizedAssets {

/// One look: colours, text styles, sprites and decorations, each under an id.
class StylizedAssetBundle : public Object {
public:
    void Describe(Fields& fields) override;

    /// The first entry with the id, or null. A colour stands in for a missing material.
    const StylizedAsset* GetAsset(StylizedAssetKind type, std::string_view assetID) const;
    const StylizedAsset* GetAsset(const StylizedComponent& component) const;
    void AddStylizedAsset(const std::shared_ptr<StylizedAsset>& asset);
    /// The sprite entry with the id, which may still lack its picture; null without one.
    std::shared_ptr<StylizedSprite> FindSprite(std::string_view assetID) const;

protected:
    std::vector<std::shared_ptr<StylizedColor>> colors;
    std::vector<std::shared_ptr<StylizedMaterial>> materials;
    std::vector<std::shared_ptr<StylizedSprite>> sprites;
    std::vector<std::shared_ptr<StylizedGameObject>> gameObjects;
};

/// Chooses the bundle that applies, and hands a component its entry.
class StylizedAssetInitializer : public Object {
public:
    virtual void Initialize(StylizedComponent& component) = 0;
};

} // namespace GameUI::StylizedAssets
