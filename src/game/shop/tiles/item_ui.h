#pragma once

#include "engine/scene/component.h"
#include "game/shop/products/in_app_product.h"
#include "game/shop/purchases/purchase_source.h"

class Badge;
class Button;
class Text;

namespace InAppProducts {

/// Shows one product and buys it on a tap. It shows a spinner until the store has listed the product.
class ItemUI : public Component {
public:
    void Describe(Fields& fields) override;

    /// Binds the tile to the catalog's product of the same name as the given one, or as its own. False when there is
    /// none, or no listing yet; in that case the tile initialises by itself later.
    virtual bool TryToInitialize(std::shared_ptr<InAppProduct> targetInAppProduct = nullptr);
    bool IsInitialized() const { return isInitialized; }
    virtual bool IsDisplayable() const { return isInitialized && inAppProduct->IsPurchasable(); }
    bool IsPurchasable() const { return isInitialized && IsDisplayable(); }
    bool IsAvailableToMultiply() const { return isInitialized && inAppProduct->IsAvailableToMultiply(); }

    const std::shared_ptr<InAppProduct>& Product() const { return inAppProduct; }
    /// Both are empty until the tile is initialised.
    std::string ItemName() const { return isInitialized ? inAppProduct->name : ""; }
    std::string ItemID() const { return isInitialized ? inAppProduct->GetID() : ""; }

    virtual ::PurchaseSource PurchaseSource() const { return purchaseSource; }
    void SetPurchaseSource(::PurchaseSource source) { purchaseSource = source; }

    virtual void SetPriceText(const std::string& price);
    /// Answers whether the crossed-out price shows.
    virtual bool SetFakePriceState(bool isActive);
    virtual void SetBadgeState(bool isActive, std::optional<BadgeType> badgeType, const std::string& content = "");

protected:
    virtual void SetContent() {}
    virtual void OnClickBuyButton();
    /// The end of the purchase that this tile started.
    virtual void OnPurchaseCompleted(const std::string& id, bool isSucceeded) {}

    const Ref<Text>& PriceTextMesh() const { return priceTextMesh; }
    const Ref<Text>& FakePriceTextMesh() const { return fakePriceTextMesh; }

    std::shared_ptr<InAppProduct> inAppProduct;
    Ref<Badge> badge;

private:
    bool InitializeIfFetched();
    void Initialize();
    void SetLoading(bool isLoading);
    void OnAnyPurchaseCompleted(const std::string& id, bool isSucceeded);

    ::PurchaseSource purchaseSource = ::PurchaseSource::None;
    Ref<Button> button;
    Ref<Text> priceTextMesh;
    Ref<Node> loadingImageTransform;
    Ref<Text> fakePriceTextMesh;
    /// The stroke through the crossed-out price.
    Ref<Node> priceBlocker;
    bool isInitialized = false;
};

} // namespace InAppProducts
