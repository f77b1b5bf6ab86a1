/*
 * Checks how streak multipliers raise the gifts on a spin wheel. A gift looks up its new amount in
 * a table keyed by the mix of multipliers applied; a slice passes a multiplier on to its gifts and
 * remembers it; a bulb picks slices of a wheel and multiplies them in place. The tests climb in
 * that order, from a single gift to a stored slice to whole wheels with random picks.
 */
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/daily/spin/daily_spin_data.h"

#include <gtest/gtest.h>

namespace {

using namespace DailySpin;
using Gifts::ConsumableItemAmountType;
using Gifts::ConsumableItemType;

constexpr StreakMultiplierType SMALL = StreakMultiplierType::SmallRewardedAdMultiplier;
constexpr StreakMultiplierType BIG = StreakMultiplierType::BigRewardedAdMultiplier;

std::shared_ptr<ProgressiveConsumableItem> Gold(int amount, std::vector<ProgressiveConsumableItemAmount> table = {}) {
    return std::make_shared<ProgressiveConsumableItem>(ConsumableItemType::Gold, ConsumableItemAmountType::CountBased,
                                                       amount, std::move(table));
}

/// An ordinary slice that every bulb may take, at each of its places.
SlicePack Ordinary(int amount) {
    // The table doubles the gold for exactly one BIG and has no entry for SMALL. There are three
    // weights for SMALL and two for BIG, which sets the places that have a probability.
    return SlicePack(1, {Gold(amount, {{{BIG}, amount * 2}})}, {{SMALL, {1, 1, 1}}, {BIG, {1, 1}}}, {});
}

TEST(SpinMultipliers, AGiftTakesTheEntryOfItsMixOfMultipliersInAnyOrder) {
    struct Case {
        std::string what;
        StreakMultipliers applied;
        int amount;
    };
    // The mix is matched as a whole: BIG alone stays at 10, although the table has an entry for
    // SMALL with BIG.
    const std::vector<Case> cases = {
        {"none applied", {}, 10},
        {"one small", {SMALL}, 15},
        {"two small", {SMALL, SMALL}, 20},
        {"small and big", {BIG, SMALL}, 30},
        {"big and small", {SMALL, BIG}, 30},
        {"a big without an entry keeps its amount", {BIG}, 10},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // MultiplyAmount changes the gift itself, so each case needs a new one.
        const auto gift = Gold(10, {{{SMALL}, 15}, {{SMALL, SMALL}, 20}, {{SMALL, BIG}, 30}});
        gift->MultiplyAmount(test.applied);
        EXPECT_EQ(gift->amount, test.amount);
    }
    const auto plain = Gold(10);
    plain->MultiplyAmount({SMALL});
    EXPECT_EQ(plain->amount, 10) << "without a table nothing changes";
}

TEST(SpinMultipliers, ASliceIsCopiedWholeAndKeepsItsMultipliersWhenStored) {
    SlicePack original = Ordinary(40);
    SlicePack copy = original;
    // Gifts are held by shared pointers, so a copy that shared them would turn the original's 40
    // into 80 here.
    copy.MultiplyGiftAmounts(BIG);
    EXPECT_EQ(original.gifts.front()->amount, 40) << "the wheel's data is never changed";
    EXPECT_TRUE(original.Multipliers().empty());
    EXPECT_EQ(copy.gifts.front()->amount, 80);

    const SlicePack stored = Json::Read<SlicePack>(Json::Write(copy));
    EXPECT_EQ(stored.Multipliers(), StreakMultipliers{BIG});
    // The stored amount is already the multiplied one. Reading must restore the multiplier without
    // applying it again, which would lose the 80.
    EXPECT_EQ(stored.gifts.front()->amount, 80);
    ASSERT_EQ(stored.gifts.front()->progressiveAmounts.size(), 1u);
    EXPECT_EQ(stored.GetStreakMultiplierProbability(BIG, 1), 1);
    EXPECT_EQ(stored.GetStreakMultiplierProbability(BIG, 2), 0) << "past the end of its weights";
    EXPECT_EQ(Ordinary(1).GetStreakMultiplierProbability(SMALL, -1), 0);
}

TEST(SpinMultipliers, ABulbMultipliesDistinctOrdinarySlicesAndNeverTheGoldenOne) {
    // The fixed seed makes a failing run repeatable, and 50 runs give the random picks a chance to
    // go wrong.
    Random::Seed(7);
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        // The slice at index 2 has no gift but larger weights than the others, so a choice by
        // weight alone would soon pick it.
        std::vector<SlicePack> wheel = {Ordinary(10), Ordinary(20),
                                        SlicePack(1, {}, {{SMALL, {5, 5, 5}}, {BIG, {5, 5}}}, {}), Ordinary(30)};
        const std::vector<int> big = MultiplySlices(wheel, BIG, 1);
        ASSERT_EQ(big.size(), 2u);
        EXPECT_NE(big[0], big[1]);
        for (const int index : big) {
            EXPECT_NE(index, 2);
            EXPECT_EQ(wheel[index].Multipliers(), StreakMultipliers{BIG});
        }
        // The small bulb works on the wheel that the big one has just changed, and must still find
        // one slice.
        EXPECT_EQ(MultiplySlices(wheel, SMALL, 0).size(), 1u);
    }
    // A wheel with one slice that may be multiplied gives a big bulb that one.
    std::vector<SlicePack> lone = {Ordinary(10), SlicePack(1, {}, {}, {})};
    EXPECT_EQ(MultiplySlices(lone, BIG, 0), std::vector<int>{0});
}

} // namespace
