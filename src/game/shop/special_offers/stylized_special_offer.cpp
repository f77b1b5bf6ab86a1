/*
 * Builds a special offer's look from JSON that names a template, a content server, pictures,
 * colours and texts, and holds a view back until the pictures it wears have arrived. Both
 * constructors run SetResources, which reads the JSON into styleData and then hands the offer to
 * the asset initializer, provided that IsSafe accepts its names and address. The IsReadyToShow
 * methods add a check of the pictures to the base's answer. Leaving the Active state deletes the
 * offer's picture folder, whose name is made from the offer's ID and the template's.
 */
#include "game/shop/special_offers/stylized_special_offer.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/paths.h"
#include "game/level_ui/styles/special_offer_styles.h"
#include "game/shop/special_offers/special_offer_button.h"
#include "game/shop/special_offers/special_offer_panels.h"
#include "game/shop/special_offers/special_offer_ui_catalog.h"
#include "game/shop/special_offers/special_offer_ui_controller.h"

REGISTER_TYPE(StylizedSpecialOfferDownloadableImage);

namespace {

/// Where `DownloadableImage` keeps its files, under the data folder.
constexpr const char* IMAGE_CACHE = "images";

} // namespace

void StylizedSpecialOfferColor::Describe(Fields& fields) {
    fields("color", color);
    fields("keys", keys);
}

void ImageBorders::Describe(Fields& fields) {
    fields("x", x);
    fields("y", y);
    fields("z", z);
    fields("w", w);
}

void StylizedSpecialOfferDownloadableImage::Describe(Fields& fields) {
    DownloadableImage::Describe(fields);
    fields("keys", keys);
    fields("borders", jsonBorders);
}

std::string StylizedSpecialOfferDownloadableImage::ImageName() const {
    // Without keys there is no first key to take the name from, so the name is empty.
    return keys.empty() ? "" : std::string(EnumName(keys.front())) + ".png";
}

void StylizedSpecialOfferData::Describe(Fields& fields) {
    fields("templateID", templateID);
    fields("SourceURLRoot", SourceURLRoot);
    fields("assets", assets);
    fields("colors", colors);
    fields("localizedTexts", localizedTexts);
}

bool StylizedSpecialOfferData::IsSourceAllowed() const {
    return SourceURLRoot.starts_with("https://") || Http::IsLoopback(SourceURLRoot);
}

bool StylizedSpecialOffer::IsSafeName(std::string_view name) {
    // all_of is true for an empty text, so emptiness is ruled out first. A dot or a slash fails,
    // which keeps ".." and nested paths out of the folder's name.
    return !name.empty() && std::ranges::all_of(name, [](char letter) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '-' || letter == '_';
    });
}

StylizedSpecialOffer::StylizedSpecialOffer(std::shared_ptr<SpecialOfferInfo> offerInfo, const DateInfo* window)
    : SpecialOffer(std::move(offerInfo)) {
    SetResources(window);
}

StylizedSpecialOffer::StylizedSpecialOffer(SpecialOfferData offerData) : SpecialOffer(std::move(offerData)) {
    // There is no window here, so the look can come from the info's own text alone.
    SetResources(nullptr);
}

void StylizedSpecialOffer::SetResources(const DateInfo* window) {
    SpecialOfferInfo& info = Info();
    if (!info.offerSpecificData.empty()) {
        // Text that cannot be read gives an empty template ID, which IsSafeName refuses, so the
        // initializer is then not started.
        styleData =
            Json::TryRead<StylizedSpecialOfferData>(info.offerSpecificData).value_or(StylizedSpecialOfferData());
    } else if (window) {
        // Copied into the info, so that the stored offer keeps its look.
        if (const auto period = SpecialOffers::ReadPeriodData(window->eventSpecificData)) {
            styleData =
                Json::TryRead<StylizedSpecialOfferData>(period->offerSpecificData).value_or(StylizedSpecialOfferData());
            info.offerSpecificData = period->offerSpecificData;
        }
    }
    // Describe reads the edges into jsonBorders, so they are copied to borders before the
    // initializer gets the offer.
    for (const auto& image : styleData.assets) {
        image->borders = {image->jsonBorders.x, image->jsonBorders.y, image->jsonBorders.z, image->jsonBorders.w};
    }
    // Made even when IsSafe fails, because GetAsset follows this pointer without a null test.
    stylizedAssetInitializer = std::make_shared<GameUI::StylizedAssets::SpecialOffers::StylizedAssetInitializer>();
    if (IsSafe()) {
        stylizedAssetInitializer->Initialize(*this);
    } else {
        Log::Warning("The special offer {} names an unsafe folder or address, and shows without its template", ID());
    }
}

bool StylizedSpecialOffer::IsSafe() const {
    return IsSafeName(ID()) && IsSafeName(styleData.templateID) && styleData.IsSourceAllowed();
}

std::string StylizedSpecialOffer::SourceFilePath() const {
    // The two IDs are joined without a separator: offer "spring" with template "red" gives
    // "SpecialOffers/springred". RemoveResources builds the same name, so the two have to change
    // together.
    return IsSafe() ? std::string(CACHE_ROOT) + "/" + ID() + styleData.templateID : "";
}

const StylizedAsset* StylizedSpecialOffer::GetAsset(const StylizedComponent& component) const {
    const auto& bundle = stylizedAssetInitializer->stylizedAssetBundle;
    const StylizedAsset* asset = bundle ? bundle->GetAsset(component) : nullptr;
    // A part keeps its own picture until the offer's has come.
    const auto* picture = dynamic_cast<const StylizedSprite*>(asset);
    // The cast gives null for an asset that is no sprite, and such an asset is returned as it
    // stands. A sprite whose picture is still missing gives null instead.
    return picture && !picture->sprite ? nullptr : asset;
}

bool StylizedSpecialOffer::AreImagesReady(const std::vector<Ref<StylizedComponent>>& templateParts) const {
    // IsSafe comes first, so an initializer that was not started is not asked.
    return IsSafe() && stylizedAssetInitializer->IsAvailable(templateParts);
}

namespace {

const SpecialOfferUICatalog& Catalog() {
    return *SpecialOfferUICatalog::Instance();
}

const std::vector<Ref<StylizedComponent>>& PartsOf(const Prefab& panel) {
    return panel.Template<SpecialOfferPanel>()->StylizedComponents();
}

} // namespace

bool StylizedSpecialOffer::IsReadyToShowMenuButton() {
    return SpecialOffer::IsReadyToShowMenuButton() &&
           AreImagesReady(Catalog().menuButton.Template<SpecialOfferButton>()->StylizedComponents());
}

bool StylizedSpecialOffer::IsReadyToShowMenuPanel() {
    if (!SpecialOffer::IsReadyToShowMenuPanel() || !AreImagesReady(PartsOf(Catalog().menuPanel)) || !uiController) {
        return false;
    }
    const Ref<SpecialOfferButton> button = uiController->MenuButton();
    // The panel also waits for its menu button to be created and active, on top of the pictures.
    return button && button->node->IsActiveInHierarchy();
}

bool StylizedSpecialOffer::IsReadyToShowEndGamePanel() {
    return SpecialOffer::IsReadyToShowEndGamePanel() && AreImagesReady(PartsOf(Catalog().endGamePanel));
}

bool StylizedSpecialOffer::IsReadyToShowStorePanel() {
    return SpecialOffer::IsReadyToShowStorePanel() && AreImagesReady(PartsOf(Catalog().storePanel));
}

Task StylizedSpecialOffer::Initialize() {
    // The controller and the wait for the store's template are the base's: its readiness asks for the pictures.
    co_await SpecialOffer::Initialize();
}

bool StylizedSpecialOffer::ChangeOfferState(SpecialOfferState state) {
    const bool changed = SpecialOffer::ChangeOfferState(state);
    // The base has changed the state by now. The folder goes for any state but Active, whatever
    // the base returned.
    if (state != SpecialOfferState::Active) {
        RemoveResources();
    }
    return changed;
}

void StylizedSpecialOffer::RemoveResources() const {
    const std::filesystem::path root = Paths::Data() / IMAGE_CACHE / CACHE_ROOT;
    std::error_code error;
    if (!IsSafe() || !std::filesystem::is_directory(root, error)) {
        return;
    }
    const std::optional<std::filesystem::path> folder = Files::Under(root, {ID() + styleData.templateID});
    // A link would lead out of the cache; the folder holds only what the downloads stored.
    if (!folder || std::filesystem::is_symlink(*folder, error) || !std::filesystem::is_directory(*folder, error)) {
        return;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        // remove_all reports failure by returning the largest value of its type, or through the
        // error. One failure is tried again, and a second is logged.
        if (std::filesystem::remove_all(*folder, error) != static_cast<std::uintmax_t>(-1) && !error) {
            return;
        }
    }
    Log::Warning("Could not delete {}: {}", folder->string(), error.message());
}
