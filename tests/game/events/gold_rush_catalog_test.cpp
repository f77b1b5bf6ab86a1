/*
 * Checks which product a gold rush catalog offers for an amount and a player's tier. Product and
 * Tiered build small catalogs by hand, and Picked reduces the answer to a name, with "none" for no
 * offer, so that the cases fit in tables. The lookup goes from the tier's list to the first range
 * that holds the amount, and then to a fallback item whose index depends on how many tiers the
 * catalog has.
 */
#include "game/events/duel_collection/gold_rush/gold_rush.h"

#include <gmock/gmock.h>

using InGameEvents::GoldRushEvent::InAppProductCatalog;
using TierProducts = InGameEvents::GoldRushEvent::InAppProducts;

namespace {

std::shared_ptr<InAppProduct> Product(const std::string& name) {
    auto product = std::make_shared<InAppProduct>();
    product->name = name;
    return product;
}

TierProducts Tiered(Tier tier, std::vector<std::tuple<std::string, int, int>> items) {
    TierProducts products{.tier = tier};
    for (const auto& [name, min, max] : items) {
        // Both bounds belong to the range, and a maximum of -1 leaves it open upwards, as the 5000
        // case shows.
        products.productList.push_back({.inAppProduct = Product(name), .purchaseCondition = {min, max}});
    }
    return products;
}

std::string Picked(const InAppProductCatalog& catalog, float amount, std::optional<Tier> tier) {
    const auto product = catalog.GetInAppProduct(amount, tier);
    return product ? product->name : "none";
}

TEST(GoldRushCatalog, TheFirstItemWhoseInclusiveRangeHoldsTheAmountIsOfferedElseTheOneAtHalfTheTierCount) {
    const InAppProductCatalog catalog{.catalog = {
                                          Tiered(Tier::Tier1, {{"low", 0, 10}, {"high", 11, -1}}),
                                          Tiered(Tier::Tier2, {{"a", 5, 10}, {"b", 8, 20}, {"c", 30, 40}}),
                                          Tiered(Tier::Tier3, {{"cheap", 0, 10}, {"dear", 11, -1}}),
                                      }};
    // An amount of 8 fits both "a" and "b", and the earlier item wins. 10.5 lies between the
    // ranges that end at 10 and start at 11; "high" is also the item at index 1, so the fallback
    // gives the same answer.
    const std::tuple<float, std::optional<Tier>, std::string> cases[] = {
        {0, Tier::Tier1, "low"},
        {10, Tier::Tier1, "low"},
        {10.5f, Tier::Tier1, "high"},
        {5000, Tier::Tier1, "high"},
        {8, Tier::Tier2, "a"},
        {10, Tier::Tier2, "a"},
        {15, Tier::Tier2, "b"},
        {40, Tier::Tier2, "c"},
        // No range holds these: three tiers make the fallback the item at index 1.
        {2, Tier::Tier2, "b"},
        {25, Tier::Tier2, "b"},
        {-1, Tier::Tier3, "dear"},
        // A player of unknown country counts as the lowest tier.
        {0, std::nullopt, "cheap"},
    };
    for (const auto& [amount, tier, expected] : cases) {
        EXPECT_EQ(Picked(catalog, amount, tier), expected) << amount << " " << (tier ? EnumName(*tier) : "unknown");
    }
}

TEST(GoldRushCatalog, AnEmptyCatalogAMissingTierOrAListTooShortForTheFallbackOffersNothing) {
    EXPECT_EQ(Picked({}, 0, Tier::Tier1), "none");
    const InAppProductCatalog onlyTier1{.catalog = {Tiered(Tier::Tier1, {{"low", 0, 10}})}};
    EXPECT_EQ(Picked(onlyTier1, 0, Tier::Tier2), "none");
    // An unknown country is looked up as Tier3, which this catalog lacks.
    EXPECT_EQ(Picked(onlyTier1, 0, std::nullopt), "none");
    // Three tiers put the fallback at index 3 / 2 = 1, but the Tier1 list ends at index 0. The two
    // empty lists are there only to bring the tier count to three.
    const InAppProductCatalog short3{
        .catalog = {Tiered(Tier::Tier1, {{"only", 5, 10}}), Tiered(Tier::Tier2, {}), Tiered(Tier::Tier3, {})}};
    EXPECT_EQ(Picked(short3, 0, Tier::Tier1), "none");
}

} // namespace
