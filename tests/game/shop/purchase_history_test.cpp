#include "engine/core/clock.h"
#include "game/economy/gold/currency_system.h"
#include "game/shop/products/in_app_product_mapper.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "support/journey.h"

namespace {

using InAppProducts::Category;

class PurchaseHistory : public Journey {
protected:
    void SetUp() override {
        StartAtLevel(5);
        DismissPopUps();
        WaitUntilTrue("the store", [] { return InAppPurchaseController::Instance()->isInitialized; });
    }

    static Purchase Bought(std::string name, float coefficient, double daysAgo) {
        return {.packageID = std::move(name),
                .date = Clock::UtcNow().AddDays(-daysAgo).ToIsoString(),
                .priceCoefficient = coefficient};
    }
};

TEST_F(PurchaseHistory, AnswersByWindowNameAndCategory) {
    InAppPurchaseData history;
    EXPECT_EQ(history.GetNumberOfDaysSinceLastPurchase(), std::numeric_limits<int>::max());
    history.purchases = {Bought("gold_1", 4, 7.5), Bought("bundle_1", 0.5f, 6.9), Bought("bundle_1", 1.2f, 3),
                         Bought("bundle_2", 0, 2.5)};
    EXPECT_EQ(history.GetTotalPurchaseCoefficientAmount(7), 2);
    EXPECT_EQ(history.GetTotalPurchaseCoefficientAmount(0), 6);
    EXPECT_EQ(history.GetPurchaseCountByPackage("gold_1", 3), 0);
    EXPECT_EQ(history.GetRatioByCategory(Category::HardCurrency, Category::HardCurrency | Category::Bundle), 0.25f);
    EXPECT_EQ(history.GetNumberOfDaysSinceLastPurchase(), 2);

    history.purchases.back().date = "some day";
    EXPECT_FALSE(history.GetLastPurchaseDate());
    EXPECT_TRUE(history.GetLastPurchaseDate("bundle_1"));
}

TEST_F(PurchaseHistory, TheMapperSwapsOnlyWhatTheAlternateGroupHolds) {
    const auto& purchases = InAppPurchaseController::Instance();
    const auto alternateOf = [&](const char* name) {
        return InAppProductMapper::Instance()->GetInAppProduct(purchases->GetInAppProduct(name), true);
    };
    EXPECT_EQ(alternateOf("bundle_1")->GetID(), "com.zubzorph.bundle.1.alternate");
    EXPECT_TRUE(purchases->IsInAppProductFetched(*alternateOf("bundle_1")));
    EXPECT_EQ(alternateOf("gold_1"), purchases->GetInAppProduct("gold_1"));
}

TEST_F(PurchaseHistory, ASellerThatGrantsItselfIsRecordedAndCountsAgainstTheLimit) {
    const auto& purchases = InAppPurchaseController::Instance();
    const auto pack = purchases->GetInAppProduct("starterpack");
    EXPECT_TRUE(pack->IsPurchasable());
    purchases->BuyInAppProduct(pack->GetID(), "SpecialOffer_7", PurchaseSource::StarterPackPanel);
    Tap("StoreSheet/Buy");
    WaitSeconds(1);

    const Purchase recorded = InAppPurchaseData::Load().purchases.at(0);
    EXPECT_EQ(recorded.specialOfferID, "SpecialOffer_7");
    EXPECT_TRUE(recorded.packageItems.empty());
    EXPECT_EQ(recorded.Date().value().Date(), Clock::UtcNow().Date());
    EXPECT_FALSE(pack->IsPurchasable());
}

TEST_F(PurchaseHistory, ALateOrderOfAnotherProductIsGrantedWhileASellerWaitsForItsOwn) {
    const auto& purchases = InAppPurchaseController::Instance();
    const auto gold = purchases->GetInAppProduct("gold_1");
    const auto pack = purchases->GetInAppProduct("starterpack");
    const int goldAtStart = CurrencySystem::Instance()->GetGoldCount();
    SetFailing("purchase-late", true);
    purchases->BuyInAppProduct(gold->GetID(), "", PurchaseSource::Store);
    Tap("StoreSheet/Buy");
    WaitUntilGone("StoreSheet/Buy");
    purchases->BuyInAppProduct(pack->GetID(), "SpecialOffer_7", PurchaseSource::StarterPackPanel);
    Tap("StoreSheet/Buy");
    WaitUntilGone("StoreSheet/Buy");
    SetFailing("purchase-late", false);
    WaitSeconds(1);

    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), goldAtStart + 1000);
    const std::vector<Purchase> recorded = InAppPurchaseData::Load().purchases;
    ASSERT_EQ(recorded.size(), 2U);
    for (const Purchase& purchase : recorded) {
        const bool isGold = purchase.bundleID == gold->GetID();
        EXPECT_EQ(purchase.specialOfferID, isGold ? "" : "SpecialOffer_7");
        EXPECT_EQ(purchase.packageItems.size(), isGold ? 1U : 0U);
    }
}

} // namespace
