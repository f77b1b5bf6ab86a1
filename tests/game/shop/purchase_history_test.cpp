/*
 * Covers what is remembered about purchases and what follows from it: totals and counts over time,
 * purchase limits, the spending segment, and the path from buying to granting, recording and
 * signalling. Some tests fill an InAppPurchaseData by hand, others store it where the code under
 * test loads it, and the rest buy through the store sheet and read the saved record back. Prices
 * enter as coefficients, a price divided by that of the cheapest listing. The store must be
 * initialized before a product or listing is asked for.
 */
#include "engine/core/clock.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/foundation/storage/stored_record.h"
#include "game/shop/products/in_app_product_mapper.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/in_app_purchase_data.h"
#include "support/journey.h"

namespace {

using InAppProducts::Category;

class PurchaseHistory : public Journey {
protected:
    void SetUp() override {
        StartAtLevel(5);
        DismissPopUps();
        // The store comes up over several frames, and the tests look up products and prices right
        // away.
        WaitUntilTrue("the store", [] { return InAppPurchaseController::Instance()->isInitialized; });
    }

    // Dates are counted back from the current clock, and fractions of a day put a purchase clearly
    // on one side of a window's edge.
    static Purchase Bought(std::string name, float coefficient, double daysAgo) {
        return {.packageID = std::move(name),
                .date = Clock::UtcNow().AddDays(-daysAgo).ToIsoString(),
                .priceCoefficient = coefficient};
    }
};

TEST_F(PurchaseHistory, AnswersByWindowNameAndCategory) {
    InAppPurchaseData history;
    // An empty history answers with the largest int, so "never bought" compares as longer ago than
    // any number of days.
    EXPECT_EQ(history.GetNumberOfDaysSinceLastPurchase(), std::numeric_limits<int>::max());
    history.purchases = {Bought("gold_1", 4, 7.5), Bought("bundle_1", 0.5f, 6.9), Bought("bundle_1", 1.2f, 3),
                         Bought("bundle_2", 0, 2.5)};
    // A window of 7 days leaves out the purchase from 7.5 days ago: 0.5 + 1.2 + 0 = 1.7, given as
    // 2. A window of 0 means no window: 5.7, given as 6.
    EXPECT_EQ(history.GetTotalPurchaseCoefficientAmount(7), 2);
    EXPECT_EQ(history.GetTotalPurchaseCoefficientAmount(0), 6);
    EXPECT_EQ(history.GetPurchaseCountByPackage("gold_1", 3), 0);
    // The ratio counts purchases, not money: one gold pack among four purchases is 0.25, although
    // it holds most of the coefficient.
    EXPECT_EQ(history.GetRatioByCategory(Category::HardCurrency, Category::HardCurrency | Category::Bundle), 0.25f);
    EXPECT_EQ(history.GetNumberOfDaysSinceLastPurchase(), 2);

    // The overall query looks at the last entry and does not fall back to an earlier one when its
    // date cannot be read. Asking by name never meets that entry.
    history.purchases.back().date = "some day";
    EXPECT_FALSE(history.GetLastPurchaseDate());
    EXPECT_TRUE(history.GetLastPurchaseDate("bundle_1"));
}

TEST_F(PurchaseHistory, AProductIsPurchasableWithinItsCountAndCoefficientLimits) {
    struct Case {
        int countLimit;
        float coefficientLimit;
        bool deprecated;
        std::vector<Purchase> history;
        bool isPurchasable;
    };
    // A limit of -1 means none, whereas a coefficient limit of 0 is a real one: a total of 0 still
    // passes and 0.1 is already too much. The count limit looks at purchases of the same name, the
    // coefficient limit at those of other products too.
    const Case cases[] = {
        {-1, -1, false, {}, true},
        {-1, -1, false, {Bought("pack", 9, 1), Bought("pack", 9, 2)}, true},
        {-1, -1, true, {}, false},
        {1, -1, false, {Bought("other", 1, 1)}, true},
        {1, -1, false, {Bought("pack", 1, 1)}, false},
        {-1, 0, false, {Bought("other", 0, 1)}, true},
        {-1, 0, false, {Bought("other", 0.1f, 1)}, false},
        {-1, 2, false, {Bought("other", 1.5f, 40)}, true},
    };
    for (const Case& test : cases) {
        InAppPurchaseData history;
        history.purchases = test.history;
        // IsPurchasable takes no history as an argument and reads the stored one, so the record
        // has to be saved before the question is asked.
        QZPlayerPrefs::SetRecord(PlayerprefKeys::inAppPurchaseData, history);
        InAppProduct product;
        product.name = "pack";
        product.purchaseCountLimit = test.countLimit;
        product.maxCoefficientLimitToPurchase = test.coefficientLimit;
        product.deprecated = test.deprecated;
        EXPECT_EQ(product.IsPurchasable(), test.isPurchasable)
            << test.countLimit << " " << test.coefficientLimit << " " << test.history.size();
    }
}

TEST_F(PurchaseHistory, AMultipliedProductGrantsItsAmountsTimesTheMultiplierCutAndAtLeastOne) {
    using Gifts::ConsumableItemAmountType;
    using Gifts::ConsumableItemType;
    InAppProduct product;
    product.items = {
        std::make_shared<Gifts::ConsumableItem>(ConsumableItemType::Gold, ConsumableItemAmountType::CountBased, 1),
        std::make_shared<Gifts::ConsumableItem>(ConsumableItemType::Gold, ConsumableItemAmountType::CountBased, 250),
        std::make_shared<Gifts::ConsumableItem>(ConsumableItemType::Gold, ConsumableItemAmountType::CountBased, 3)};
    // Fractions are cut, not rounded: 3 times 1.5 is 4.5 and gives 4. What would fall to 0 is
    // raised to 1, as with 1 times 0.4.
    const std::pair<float, std::vector<int>> cases[] = {
        {2, {2, 500, 6}},
        {0.4f, {1, 100, 1}},
        {1.5f, {1, 375, 4}},
    };
    for (const auto& [multiplier, amounts] : cases) {
        product.SetMultiplier(multiplier);
        std::vector<int> granted;
        for (const auto& item : product.GetItems(false)) {
            granted.push_back(item->amount);
        }
        EXPECT_EQ(granted, amounts) << multiplier;
        // The vectors hold shared pointers, so equality means the very same objects. Multiplying
        // has to work on copies, or the second multiplier would start from amounts the first had
        // already changed.
        EXPECT_EQ(product.GetItems(true), product.items) << "the stored amounts, whatever the multiplier";
    }
}

TEST_F(PurchaseHistory, TheSpendingSegmentAndThePriceBadgeFollowTheirThresholdsAndSpelling) {
    const std::vector<std::pair<float, UserSegment>> segments = {
        {0, UserSegment::Low}, {0.2f, UserSegment::Middle}, {39, UserSegment::Middle}, {40, UserSegment::High}};
    // Middle begins somewhere above 0 and no later than 0.2, and High begins at exactly 40.
    for (const auto& [coefficient, segment] : segments) {
        InAppPurchaseData history;
        history.purchases = {Bought("gold_1", coefficient, 1)};
        QZPlayerPrefs::SetRecord(PlayerprefKeys::inAppPurchaseData, history, JsonMode::Plain);
        EXPECT_EQ(InAppPurchaseController::UserSegment(), segment) << coefficient;
    }

    const auto& purchases = InAppPurchaseController::Instance();
    const std::vector<std::pair<std::string, BadgeType>> badges = {{"Discount", BadgeType::Discount},
                                                                   {"Bonus", BadgeType::Bonus},
                                                                   {"discount", BadgeType::None},
                                                                   {"BONUS", BadgeType::None},
                                                                   {"", BadgeType::None}};
    for (const auto& [text, badge] : badges) {
        // Starting from Bonus each time shows that an unknown spelling resets the badge to None
        // instead of leaving the previous one in place.
        purchases->SetBadgeType("Bonus");
        purchases->SetBadgeType(text);
        EXPECT_EQ(purchases->badgeType, badge) << text;
    }
}

TEST_F(PurchaseHistory, APurchaseIsGrantedAndRecordedBeforeItsSignalAndAddsItsPriceCoefficientToTheAmount) {
    const auto& purchases = InAppPurchaseController::Instance();
    const auto gold = purchases->GetInAppProduct("gold_1");
    // The cheapest listing is the golden spin's, at 0.99.
    const float coefficient = purchases->GetPackageCoefficient(purchases->GetProduct(gold->GetID())->price.ToFloat());
    // A price of 1.99 over the cheapest 0.99 is about 2.01.
    EXPECT_NEAR(coefficient, 1.99f / 0.99f, 1e-4f);
    EXPECT_EQ(purchases->GetMostExpensiveHardCurrencyProduct(), purchases->GetInAppProduct("gold_6"));

    const int goldAtStart = CurrencySystem::Instance()->GetGoldCount();
    std::vector<std::string> heard;
    CommonSignals::OnProcessPurchaseComplete.Subscribe([&](const std::string& id, bool succeeded) {
        // The text is put together inside the signal, so it captures the state at that moment. One
        // saved purchase and 1000 more gold prove that both steps came before the signal; reading
        // them after the wait could not show the order.
        heard.push_back(fmt::format("{} {} {} {}", id, succeeded, InAppPurchaseData::Load().purchases.size(),
                                    CurrencySystem::Instance()->GetGoldCount() - goldAtStart));
    });
    purchases->BuyInAppProduct(gold->GetID(), "", PurchaseSource::Store);
    Tap("StoreSheet/Buy");
    WaitSeconds(1);

    EXPECT_EQ(heard, std::vector<std::string>{"com.zubzorph.gold.1 true 1 1000"});
    // The stored amount grows by the coefficient. Nothing was bought before in this test, so the
    // sum equals this one purchase.
    EXPECT_NEAR(QZPlayerPrefs::GetFloat(PlayerprefKeys::inAppPurchaseAmount), coefficient, 1e-4f);
    ASSERT_EQ(purchases->lastPurchasedItems.size(), 1U);
    EXPECT_EQ(purchases->lastPurchasedItems[0]->amount, 1000);
}

TEST_F(PurchaseHistory, ListingsThatFailAloneAreAskedForAgainAfterFiveSecondsAndOthersGoBeforeThem) {
    const auto& purchases = InAppPurchaseController::Instance();
    const auto listed = [&](const char* name) {
        return purchases->IsInAppProductFetched(*purchases->GetInAppProduct(name));
    };
    // Has to hold first: a product that was already listed would make the later checks pass
    // without any retry.
    ASSERT_FALSE(listed("piggybank_1")) << "not among the listings of the start";
    SetFailing("store", true);
    purchases->FetchInAppProducts({purchases->GetInAppProduct("piggybank_1")});
    WaitSeconds(0.5f);
    SetFailing("store", false);
    // Brings the time since the request to 4.8 seconds, still within the pause. The next wait ends
    // at 5.4 seconds, which leaves room for the retry and its answer.
    WaitSeconds(4.3f);
    EXPECT_FALSE(listed("piggybank_1")) << "alone, it waits five seconds";
    WaitSeconds(0.6f);
    EXPECT_TRUE(listed("piggybank_1"));

    // A list that fails while another waits goes behind it, and is asked for again without the pause.
    SetFailing("store", true);
    purchases->FetchInAppProducts({purchases->GetInAppProduct("offerhunt_1")});
    // Queued while the first list is still unanswered, so there is another list to go ahead when
    // the first one fails.
    purchases->FetchInAppProducts({purchases->GetInAppProduct("goldrush_1")});
    WaitSeconds(0.15f);
    SetFailing("store", false);
    // Each answer takes a tenth of a second: the first has failed, the second comes at 0.2 s, the retry at 0.3 s.
    WaitSeconds(0.1f);
    EXPECT_TRUE(listed("goldrush_1"));
    EXPECT_FALSE(listed("offerhunt_1"));
    // This ends 0.45 seconds after the requests, far short of five seconds, so the retry cannot
    // have gone through the pause.
    WaitSeconds(0.2f);
    EXPECT_TRUE(listed("offerhunt_1"));
}

TEST_F(PurchaseHistory, TheMapperSwapsOnlyWhatTheAlternateGroupHolds) {
    const auto& purchases = InAppPurchaseController::Instance();
    const auto alternateOf = [&](const char* name) {
        return InAppProductMapper::Instance()->GetInAppProduct(purchases->GetInAppProduct(name), true);
    };
    EXPECT_EQ(alternateOf("bundle_1")->GetID(), "com.zubzorph.bundle.1.alternate");
    EXPECT_TRUE(purchases->IsInAppProductFetched(*alternateOf("bundle_1")));
    // A product without an alternate comes back as the same shared object, not as a copy or null.
    EXPECT_EQ(alternateOf("gold_1"), purchases->GetInAppProduct("gold_1"));
}

TEST_F(PurchaseHistory, ASellerThatGrantsItselfIsRecordedAndCountsAgainstTheLimit) {
    const auto& purchases = InAppPurchaseController::Instance();
    const auto pack = purchases->GetInAppProduct("starterpack");
    // Checked before buying, so that the refusal at the end can only come from the purchase in
    // between.
    EXPECT_TRUE(pack->IsPurchasable());
    purchases->BuyInAppProduct(pack->GetID(), "SpecialOffer_7", PurchaseSource::StarterPackPanel);
    Tap("StoreSheet/Buy");
    WaitSeconds(1);

    const Purchase recorded = InAppPurchaseData::Load().purchases.at(0);
    EXPECT_EQ(recorded.specialOfferID, "SpecialOffer_7");
    // The controller granted nothing for this source, so the record lists no items. It is still
    // saved, and the limit counts it.
    EXPECT_TRUE(recorded.packageItems.empty());
    EXPECT_EQ(recorded.Date().value().Date(), Clock::UtcNow().Date());
    EXPECT_FALSE(pack->IsPurchasable());
}

TEST_F(PurchaseHistory, ALateOrderOfAnotherProductIsGrantedWhileASellerWaitsForItsOwn) {
    const auto& purchases = InAppPurchaseController::Instance();
    const auto gold = purchases->GetInAppProduct("gold_1");
    const auto pack = purchases->GetInAppProduct("starterpack");
    const int goldAtStart = CurrencySystem::Instance()->GetGoldCount();
    // Set before buying, so that the gold order is still open when the starter pack is bought.
    SetFailing("purchase-late", true);
    purchases->BuyInAppProduct(gold->GetID(), "", PurchaseSource::Store);
    Tap("StoreSheet/Buy");
    // Both purchases use a sheet with the same path, so the first has to be gone before the next
    // tap, or the tap could land on the old button.
    WaitUntilGone("StoreSheet/Buy");
    purchases->BuyInAppProduct(pack->GetID(), "SpecialOffer_7", PurchaseSource::StarterPackPanel);
    Tap("StoreSheet/Buy");
    WaitUntilGone("StoreSheet/Buy");
    SetFailing("purchase-late", false);
    WaitSeconds(1);

    // The gold arrives in full although the purchase started last belongs to a seller that grants
    // its product itself.
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), goldAtStart + 1000);
    const std::vector<Purchase> recorded = InAppPurchaseData::Load().purchases;
    ASSERT_EQ(recorded.size(), 2U);
    // Nothing here fixes which of the two orders is recorded first, so each record is recognized
    // by its bundle id.
    for (const Purchase& purchase : recorded) {
        const bool isGold = purchase.bundleID == gold->GetID();
        // The offer id belongs to the pack alone. A late order that took over the details of the
        // purchase now waiting would carry the wrong id and list no items.
        EXPECT_EQ(purchase.specialOfferID, isGold ? "" : "SpecialOffer_7");
        EXPECT_EQ(purchase.packageItems.size(), isGold ? 1U : 0U);
    }
}

} // namespace
