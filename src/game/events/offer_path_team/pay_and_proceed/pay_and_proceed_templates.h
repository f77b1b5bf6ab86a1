#pragma once

#include "game/economy/gifts/gift.h"
#include "game/foundation/catalog.h"
#include "game/level_ui/styles/stylized_asset_bundle.h"
#include "game/shop/products/in_app_product.h"
#include "game/shop/special_offers/localized_text_data.h"
#include "game/startup/assets/download_operation_result.h"

namespace InGameEvents::PayAndProceedEvent {

/// One step of the chain: its gift, and the product that pays for it; none for a free step.
class PayAndProceedGiftCollectionItem : public Gifts::Gift {
public:
    void Describe(Fields& fields) override;

    bool IsPaid() const { return inAppProduct != nullptr; }
    /// The catalog's product of the step's name.
    std::shared_ptr<::InAppProduct> InAppProduct() const;

    std::shared_ptr<::InAppProduct> inAppProduct;
};

/// The chain of a run, as the calendar sends it. An empty `templateID` is the built-in look.
class PayAndProceedGiftCollection : public Collection<std::shared_ptr<PayAndProceedGiftCollectionItem>> {
public:
    void Describe(Fields& fields) override;

    /// Steps without presentation are loose gifts, and what cannot be granted now is left out of each.
    static std::shared_ptr<PayAndProceedGiftCollection> Read(std::string_view json);

    std::string templateID;
};

/// Drops the first `boughtCount` paid steps, and the free steps among them, keeping the free steps before the first.
/// A chain without a paid step after those is kept whole. Answers the number of steps dropped.
int SkipBoughtSteps(PayAndProceedGiftCollection& chain, int boughtCount);

/// The look of a run: its texts and the style of its screens.
class Template : public Object {
public:
    void Describe(Fields& fields) override;

    const GameUI::StylizedAssets::StylizedAssetBundle* StylizedAssetBundle() const { return stylizedAssetBundle.get(); }
    /// The template's own text, or the fallback when it has none.
    std::string GetLocalizedText(std::string_view key, std::string fallbackText = "") const;

    bool isInitialized = false;
    std::vector<LocalizedTextData> localizedTextDatas;
    std::string ID;
    std::shared_ptr<GameUI::StylizedAssets::StylizedAssetBundle> stylizedAssetBundle;
};

struct TemplateAsset {
    void Describe(Fields& fields);

    std::string ID;
    /// The download that holds the template.
    std::string templateAsset;
};

/// The templates on offer, itself a download. It keeps what it loaded until the event lets it go.
class TemplateCatalog : public Collection<TemplateAsset> {
public:
    using Answer = std::pair<std::shared_ptr<Template>, DownloadOperationResult>;

    /// An empty id is the first entry's. An id that the catalog lacks ends the event.
    TaskOf<Answer> GetTemplate(std::string ID);
    bool IsDownloaded(const std::string& ID) const { return templates.contains(ID); }
    /// Forgets a released template, so that the next run loads it again.
    void Forget(const std::string& ID) { templates.erase(ID); }

private:
    std::map<std::string, std::shared_ptr<Template>> templates;
};

} // namespace InGameEvents::PayAndProceedEvent
