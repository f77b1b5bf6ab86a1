#pragma once

#include "game/foundation/catalog.h"
#include "game/shop/products/in_app_product.h"

struct InAppProductGroup {
    void Describe(Fields& fields);

    /// False for the default group, which holds every product.
    bool alternateOffers = false;
    InAppProductList inAppProducts;
};

/// Swaps products for a split test: the same name leads to other prices or contents in each group.
class InAppProductMapper : public SingletonScriptableObject<InAppProductMapper> {
public:
    void Describe(Fields& fields) override;

    /// The group's product of the same name, or else the default group's, or else null.
    std::shared_ptr<InAppProduct> GetInAppProduct(const std::shared_ptr<InAppProduct>& inAppProduct,
                                                  bool alternateOffers) const;
    void FindDuplicatedProducts() const;

private:
    std::shared_ptr<InAppProduct> FindInGroup(const std::string& name, bool alternateOffers) const;

    std::vector<InAppProductGroup> inAppProductGroups;
};
