/*
 * Builds the skin of a special offer while its pictures may still be on their way. Initialize
 * fills in the colours at once and starts one LoadImage for each picture, which uses the stored
 * file or else downloads it. Sprite entries exist from the start but stay empty until then, and
 * both readiness checks look for such empty entries.
 */
#include "game/level_ui/styles/special_offer_styles.h"

#include "game/level_ui/styles/stylized_component.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/special_offers/stylized_special_offer.h"

namespace GameUI::StylizedAssets::SpecialOffers {

namespace {

template <class Asset>
std::shared_ptr<Asset> AssetFor(SpecialOfferField key) {
    const auto asset = std::make_shared<Asset>();
    asset->assetID = SpecialOfferSystem::Instance()->GetAssetID(key);
    return asset;
}

} // namespace

void StylizedAssetBundle::Initialize(const StylizedSpecialOffer& offer) {
    for (const auto& [color, keys] : offer.styleData.colors) {
        // One colour can serve several fields, and each gets an entry of its own under its own id.
        for (const SpecialOfferField key : keys) {
            colors.emplace_back(AssetFor<StylizedColor>(key))->color = color;
        }
    }
    for (const auto& image : offer.styleData.assets) {
        image->sourceFilePath = offer.SourceFilePath();
        LoadImage(image, offer.styleData.SourceURL());
    }
}

Task StylizedAssetBundle::LoadImage(std::shared_ptr<StylizedSpecialOfferDownloadableImage> image,
                                    std::string sourceURL) {
    // Keeps its own hold on the entries, since other images add to the shared list during the
    // wait. After the wait only these are touched, not the bundle, which a new offer may have
    // replaced.
    std::vector<std::shared_ptr<StylizedSprite>> entries;
    for (const SpecialOfferField key : image->keys) {
        entries.push_back(sprites.emplace_back(AssetFor<StylizedSprite>(key)));
    }
    if (image->LoadContent()) {
        image->ChangeState(DynamicContentState::Available);
    } else {
        co_await SpecialOfferSystem::Instance()->DownloadImage(sourceURL, image);
    }
    for (const std::shared_ptr<StylizedSprite>& entry : entries) {
        entry->sprite = image->GetSprite();
    }
}

bool StylizedAssetBundle::IsReadyToUse() const {
    // Also true for a skin without pictures.
    return std::ranges::all_of(sprites, [](const auto& entry) { return bool(entry->sprite); });
}

void StylizedAssetInitializer::Initialize(const StylizedSpecialOffer& offer) {
    stylizedAssetBundle = std::make_shared<StylizedAssetBundle>();
    stylizedAssetBundle->Initialize(offer);
}

void StylizedAssetInitializer::Initialize(StylizedComponent& component) {
    if (stylizedAssetBundle && stylizedAssetBundle->IsReadyToUse()) {
        component.Initialize(stylizedAssetBundle->GetAsset(component));
    }
}

// Looks only at the given components: with one of two pictures loaded, those that wear it are
// available though the bundle is not ready. Colours and missing entries do not hold anything up.
bool StylizedAssetInitializer::IsAvailable(const std::vector<Ref<StylizedComponent>>& components) const {
    return stylizedAssetBundle && std::ranges::none_of(components, [this](const Ref<StylizedComponent>& component) {
               const auto* picture = dynamic_cast<const StylizedSprite*>(stylizedAssetBundle->GetAsset(*component));
               return picture && !picture->sprite;
           });
}

} // namespace GameUI::StylizedAssets::SpecialOffers
