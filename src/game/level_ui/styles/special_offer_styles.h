#pragma once

#include "engine/core/task.h"
#include "game/level_ui/styles/stylized_asset_bundle.h"

class StylizedSpecialOffer;
class StylizedSpecialOfferDownloadableImage;

/// The skin of a special offer, whose pictures are downloaded.
namespace GameUI::StylizedAssets::SpecialOffers {

class StylizedAssetBundle : public StylizedAssets::StylizedAssetBundle {
public:
    /// Takes the offer's colours and stored pictures, and asks for those that are missing.
    void Initialize(const StylizedSpecialOffer& offer);
    /// Whether every picture has arrived.
    bool IsReadyToUse() const;

private:
    Task LoadImage(std::shared_ptr<StylizedSpecialOfferDownloadableImage> image, std::string sourceURL);
};

class StylizedAssetInitializer : public StylizedAssets::StylizedAssetInitializer {
public:
    void Initialize(const StylizedSpecialOffer& offer);
    /// Does nothing until the whole skin is there.
    void Initialize(StylizedComponent& component) override;
    /// Whether the pictures that these components wear have arrived.
    bool IsAvailable(const std::vector<Ref<StylizedComponent>>& components) const;

    std::shared_ptr<StylizedAssetBundle> stylizedAssetBundle;
};

} // namespace GameUI::StylizedAssets::SpecialOffers
