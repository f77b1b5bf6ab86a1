#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_templates.h"

#include <gmock/gmock.h>

using namespace InGameEvents::PayAndProceedEvent;

namespace {

/// "f" is a free step, any other letter a step paid with the product of that name.
std::shared_ptr<PayAndProceedGiftCollection> ChainOf(std::string_view steps) {
    std::string json = R"({"items": [)";
    for (const char step : steps) {
        json += json.back() == '[' ? "" : ",";
        json += step == 'f' ? R"({"consumableItems": [{"giftType": 1, "amount": 10}]})"
                            : std::string(R"({"inAppProduct": {"Name": ")") + step +
                                  R"("}, "consumableItems": [{"giftType": 1, "amount": 100}]})";
    }
    return PayAndProceedGiftCollection::Read(json + "]}");
}

std::string StepsOf(const PayAndProceedGiftCollection& chain) {
    std::string steps;
    for (const auto& step : chain.items) {
        steps += step->IsPaid() ? step->inAppProduct->name : "f";
    }
    return steps;
}

TEST(PayAndProceedChain, StepsBoughtInEarlierRunsAreSkippedUnlessTheChainIsTooShort) {
    const std::tuple<std::string_view, int, std::string, int> cases[] = {
        {"fAfBC", 1, "fBC", 2}, {"fAfBC", 2, "fC", 3}, {"fAfBC", 0, "fAfBC", 0},
        {"ffAB", 1, "ffB", 1},  {"fAB", 2, "fAB", 0},  {"fA", 1, "fA", 0},
    };
    for (const auto& [steps, bought, kept, skipped] : cases) {
        const auto chain = ChainOf(steps);
        EXPECT_EQ(SkipBoughtSteps(*chain, bought), skipped) << steps << " " << bought;
        EXPECT_EQ(StepsOf(*chain), kept) << steps << " " << bought;
    }
}

TEST(PayAndProceedChain, ReadingKeepsPaidStepsPaidAndMakesStepsWithoutPresentationLoose) {
    const auto chain = PayAndProceedGiftCollection::Read(
        R"({"templateID": "Spring", "items": [{"inAppProduct": {"Name": "payandproceed_1"}, "consumableItems":
            [{"giftType": 1, "amount": 600}]}, {"collectionInfo": {"source": 1}, "consumableItems":
            [{"giftType": 999, "amount": 5}]}]})");
    ASSERT_EQ(chain->ItemCount(), 2);
    EXPECT_EQ(chain->templateID, "Spring");
    EXPECT_EQ(StepsOf(*chain), "payandproceed_1f");
    EXPECT_EQ(chain->items[0]->Source(), Gifts::CollectionSource::Unpacked);
    // Nothing of the second step can be granted by this build, so it is worth 100 gold instead.
    ASSERT_EQ(chain->items[1]->consumableItems.size(), 1U);
    EXPECT_EQ(chain->items[1]->consumableItems[0]->amount, 100);
}

/// The shop comes later than the events at start-up: until then a paid step stays paid but names no product.
TEST(PayAndProceedChain, APaidStepNamesNoProductBeforeTheShopIsUp) {
    const auto chain = ChainOf("fA");
    ASSERT_TRUE(chain->items[1]->IsPaid());
    EXPECT_EQ(chain->items[1]->InAppProduct(), nullptr);
    EXPECT_EQ(chain->items[0]->InAppProduct(), nullptr);
}

} // namespace
