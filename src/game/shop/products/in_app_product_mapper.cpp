/*
 * Finds the product that stands in for another of the same name in a split-test group.
 * GetInAppProduct tries the wanted group first and then the default one, both through FindInGroup,
 * which searches a single group.
 */
#include "game/shop/products/in_app_product_mapper.h"

REGISTER_TYPE(InAppProductMapper);

void InAppProductGroup::Describe(Fields& fields) {
    fields("alternateOffers", alternateOffers);
    fields("inAppProducts", inAppProducts);
}

void InAppProductMapper::Describe(Fields& fields) {
    fields.Required("inAppProductGroups", inAppProductGroups);
}

std::shared_ptr<InAppProduct> InAppProductMapper::GetInAppProduct(const std::shared_ptr<InAppProduct>& inAppProduct,
                                                                  bool alternateOffers) const {
    // Such a product stays as it is in both groups.
    if (inAppProduct->ignoreMapper) {
        return inAppProduct;
    }
    const auto own = FindInGroup(inAppProduct->name, alternateOffers);
    return own ? own : FindInGroup(inAppProduct->name, false);
}

std::shared_ptr<InAppProduct> InAppProductMapper::FindInGroup(const std::string& name, bool alternateOffers) const {
    // If several groups carry the same flag, the first one is used and the others are not
    // searched.
    const auto group = std::ranges::find(inAppProductGroups, alternateOffers, &InAppProductGroup::alternateOffers);
    return group != inAppProductGroups.end() ? InAppProducts::FindByName(group->inAppProducts, name) : nullptr;
}

void InAppProductMapper::FindDuplicatedProducts() const {
    InAppProductList all;
    for (const InAppProductGroup& group : inAppProductGroups) {
        // The groups are joined before the check, so a product object that two groups share is
        // logged as well.
        all.insert(all.end(), group.inAppProducts.begin(), group.inAppProducts.end());
    }
    InAppProducts::LogDuplicates(all);
}
