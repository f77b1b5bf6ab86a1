#pragma once

#include "game/economy/gifts/gift.h"
#include "game/foundation/catalog.h"
#include "game/shop/products/in_app_product.h"
#include "game/startup/assets/downloadable_templates.h"

namespace InGameEvents::PayAndProceedEvent {

/// One step of the chain: its gift, and the product that pays for it; none for a free step.
class PayAndProceedGiftCollectionItem : public Gifts::Gift {
public:
    void Describe(Fields& fields) override;

    bool IsPaid() const { return inAppProduct != nullptr; }
    /// The catalog's product of the step's name; none before the shop is up.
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
class Template : public DownloadableTemplate {};

using TemplateAsset = DownloadableTemplateAsset;

/// The templates on offer. An id that it lacks ends the event.
class TemplateCatalog : public DownloadableTemplateCatalog<Template, AddressableAssetSource::PayAndProceed> {
protected:
    void OnUnknownID() override;
};

} // namespace InGameEvents::PayAndProceedEvent
