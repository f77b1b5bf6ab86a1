/*
 * Checks which offer a player's spending reaches in an offer template. WithMinima builds templates
 * from bare minimum amounts, and the tests recognize an offer by its ID.
 */
#include "game/events/offer_path_team/offer_hunt/offer_hunt.h"

#include <gmock/gmock.h>

using InGameEvents::OfferHuntEvent::OfferTemplate;

namespace {

OfferTemplate WithMinima(std::initializer_list<float> minima) {
    OfferTemplate offers;
    for (const float minimum : minima) {
        // The ID is the minimum as text with six decimals, so 10 becomes "10.000000".
        offers.offers.push_back({.minRequiredPurchaseCoefficientAmount = minimum, .ID = std::to_string(minimum)});
    }
    return offers;
}

TEST(OfferHuntOffers, APlayerGetsTheLastOfferWhoseMinimumTheirSpendingReaches) {
    const OfferTemplate offers = WithMinima({0, 10, 50});
    const std::tuple<float, std::string> cases[] = {{0, "0.000000"},   {9, "0.000000"},   {10, "10.000000"},
                                                    {49, "10.000000"}, {50, "50.000000"}, {400, "50.000000"}};
    for (const auto& [spent, offer] : cases) {
        ASSERT_NE(offers.GetAvailableOffer(spent), nullptr) << spent;
        EXPECT_EQ(offers.GetAvailableOffer(spent)->ID, offer) << spent;
    }
}

TEST(OfferHuntOffers, NoOfferBelowTheFirstMinimumAndTheWalkStopsAtTheFirstOneAbove) {
    EXPECT_EQ(WithMinima({5, 10}).GetAvailableOffer(0), nullptr);
    // A spending of 20 would reach the minimum of 10, but the walk ends at 30 before it gets
    // there, so minima have to be listed in ascending order.
    EXPECT_EQ(WithMinima({0, 30, 10}).GetAvailableOffer(20)->ID, "0.000000");
}

} // namespace
