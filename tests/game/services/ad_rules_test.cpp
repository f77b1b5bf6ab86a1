/*
 * Runs tables of cases through the ad settings and the gift weights, with no fixture or shared
 * state. The settings come from strings, lists or JSON built in each test, and the gift tests fill
 * a table of weights and then change it or draw from it.
 */
#include "engine/core/json.h"
#include "game/services/ads/ad_remote_data.h"
#include "game/services/ads/gift_chances.h"

#include <gtest/gtest.h>

TEST(AdRules, TheIntervalIsThatOfTheLastPairReached) {
    // The level bound is inclusive: 40 already gets 2 while 39 still gets 5. An unreadable bound
    // drops its pair, and an odd number of values gives 3, as an empty list does.
    const std::tuple<const char*, int, int> cases[] = {{"0,5,40,2", 39, 5}, {"0,5,40,2", 40, 2}, {"0,5,40", 50, 3},
                                                       {"0,5,x,2", 50, 5},  {"20,5", 10, 3},     {"", 10, 3}};
    for (const auto& [pairs, playedLevels, interval] : cases) {
        const Ads::AdRemoteDataArgs args{.interstitialLevelsAndIntervals = pairs};
        EXPECT_EQ(args.GetInterstitialInterval(playedLevels), interval) << pairs << " at " << playedLevels;
    }
}

TEST(AdRules, AKindsDailyCapIsItsFirstEntryAndNoEntryMeansNone) {
    using enum Ads::RewardedAdType;
    Ads::AdRemoteDataArgs args;
    EXPECT_EQ(args.GetWatchableAdLimit(ExtraLife), 0) << "no list";
    args.rewardedAdTypeDataList =
        std::vector<Ads::RewardedAdTypeData>{{ExtraLife, 2}, {ExtraLife, 5}, {PreLevelReward, 0}};
    // ExtraLife gives 2, not the later 5 or the sum 7.
    for (const auto& [kind, limit] : {std::pair{ExtraLife, 2}, {PreLevelReward, 0}, {DailySpin, 0}}) {
        EXPECT_EQ(args.GetWatchableAdLimit(kind), limit) << static_cast<int>(kind);
    }
}

TEST(AdRules, AnEntryIsChosenByTierAndThenByCampaign) {
    const auto data = Json::Read<Ads::AdRemoteData>(R"({"adRemoteData": [
        {"tier": 3, "campaignNames": ["spring"], "rewardedAdFirstLevel": 1},
        {"tier": 1, "rewardedAdFirstLevel": 2},
        {"tier": 1, "campaignNames": ["autumn"], "rewardedAdFirstLevel": 3}]})");
    // An unknown campaign or the absent tier 2 lands on the first entry; tier 4 gives 0, which no
    // entry holds.
    const std::tuple<int, std::optional<std::string>, int> cases[] = {
        {1, std::nullopt, 2}, {1, "autumn", 3}, {1, "unknown", 1}, {2, std::nullopt, 1}, {4, "spring", 0}};
    for (const auto& [tier, campaign, entry] : cases) {
        EXPECT_EQ(data.Select(tier, campaign).rewardedAdFirstLevel, entry) << tier << " " << campaign.value_or("none");
    }
}

TEST(AdRules, AGiftThatIsTakenOutLeavesItsWeightToTheOthers) {
    using enum Gifts::ConsumableItemType;
    GiftChances table;
    table.chances = {{Bomb, 50}, {HorizontalRocket, 10}, {CrossRocket, 40}};
    // The remaining 10 and 40 are scaled to total 100, keeping their ratio: 20 and 80.
    table.ResetGiftChance(Bomb);
    EXPECT_FLOAT_EQ(table.WeightOf(Bomb), 0);
    EXPECT_FLOAT_EQ(table.WeightOf(HorizontalRocket), 20);
    EXPECT_FLOAT_EQ(table.WeightOf(CrossRocket), 80);
}

TEST(AdRules, ADrawTakesOnlyWeightedGiftsAndFallsBackToTheRocket) {
    using enum Gifts::ConsumableItemType;
    const std::tuple<std::vector<GiftChances::GiftChance>, Gifts::ConsumableItemType> cases[] = {
        {{{HorizontalRocket, 0}, {CrossRocket, 0}, {Bomb, 3}}, Bomb},
        {{{Bomb, 0}, {CrossRocket, 0.5f}, {HorizontalRocket, 0}}, CrossRocket},
        {{{Bomb, 0}, {CrossRocket, 0}}, HorizontalRocket},
        {{}, HorizontalRocket}};
    for (const auto& [chances, drawn] : cases) {
        GiftChances table;
        table.chances = chances;
        // Repeated because a single random draw could hit the right gift by luck.
        for (int draw = 0; draw < 20; ++draw) {
            EXPECT_EQ(table.GetRandomGiftType(), drawn) << chances.size() << " weights, draw " << draw;
        }
    }
}
