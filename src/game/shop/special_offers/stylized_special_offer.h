#pragma once

#include "game/shop/special_offers/special_offer.h"
#include "game/shop/special_offers/special_offer_ui_catalog.h"
#include "game/ui/widgets/downloadable_image.h"

class StylizedComponent;
class StylizedAsset;
namespace GameUI::StylizedAssets::SpecialOffers {
class StylizedAssetInitializer;
}

/// The texts of the special-offer templates.
namespace LocalizedTextKeys {
inline constexpr char HEADER[] = "Header";
inline constexpr char MENU_PANEL_BADGE[] = "BadgeMP";
inline constexpr char END_GAME_PANEL_BADGE[] = "BadgeEP";
inline constexpr char STORE_PANEL_BADGE[] = "BadgeSP";
} // namespace LocalizedTextKeys

struct StylizedSpecialOfferColor {
    void Describe(Fields& fields);

    Color color;
    std::vector<SpecialOfferField> keys;
};

/// The widths of a sliced picture's edges, as the template gives them.
struct ImageBorders {
    void Describe(Fields& fields);

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
};

/// One picture of a template, shown in every place that its keys name. The first key names its file.
class StylizedSpecialOfferDownloadableImage : public DownloadableImage {
public:
    void Describe(Fields& fields) override;
    std::string ImageName() const override;

    std::vector<SpecialOfferField> keys;
    ImageBorders jsonBorders;
};

/// A template's look: colours, pictures from a content server, and texts in several languages.
struct StylizedSpecialOfferData {
    void Describe(Fields& fields);

    /// Where the template's pictures lie, with a "/" at the end.
    std::string SourceURL() const { return SourceURLRoot + "/" + templateID + "/"; }
    /// Only over HTTPS, or from this machine.
    bool IsSourceAllowed() const;

    std::string templateID;
    std::string SourceURLRoot;
    std::vector<std::shared_ptr<StylizedSpecialOfferDownloadableImage>> assets;
    std::vector<StylizedSpecialOfferColor> colors;
    std::vector<LocalizedTextData> localizedTexts;
};

/// A special offer whose button and panels take their look from a downloaded template. Its pictures are kept in a
/// folder of its own under the image cache from the first download to the offer's end.
class StylizedSpecialOffer : public SpecialOffer {
public:
    /// The cache folder under the images of the data folder.
    static constexpr const char* CACHE_ROOT = "SpecialOffers";

    /// Whether a text from the server may name the offer's folder: letters, digits, "-" and "_" only.
    static bool IsSafeName(std::string_view name);
    /// The template comes from the info, or else from the window's data.
    StylizedSpecialOffer(std::shared_ptr<SpecialOfferInfo> offerInfo, const DateInfo* window);
    explicit StylizedSpecialOffer(SpecialOfferData offerData);

    const std::vector<LocalizedTextData>* LocalizedTexts() const override { return &styleData.localizedTexts; }
    std::string TemplateID() const override { return styleData.templateID.empty() ? "default" : styleData.templateID; }
    /// The offer's folder, as names under the image cache; empty when the server's names are unsafe.
    std::string SourceFilePath() const;
    /// The offer's look for one styled part; null for none, and for a picture that has not arrived.
    const StylizedAsset* GetAsset(const StylizedComponent& component) const;
    /// Whether the offer's ID and template can name a folder, and its pictures come from an allowed address.
    bool IsSafe() const;

    bool IsReadyToShowMenuButton() override;
    bool IsReadyToShowMenuPanel() override;
    bool IsReadyToShowEndGamePanel() override;
    bool IsReadyToShowStorePanel() override;
    Task Initialize() override;
    bool ChangeOfferState(SpecialOfferState state) override;

    StylizedSpecialOfferData styleData;

private:
    void SetResources(const DateInfo* window);
    /// Whether the pictures that a view's template wears have arrived; a view waits for no other.
    bool AreImagesReady(const std::vector<Ref<StylizedComponent>>& templateParts) const;
    /// Deletes the offer's folder, which holds only what its downloads stored.
    void RemoveResources() const;

    std::shared_ptr<GameUI::StylizedAssets::SpecialOffers::StylizedAssetInitializer> stylizedAssetInitializer;
};
