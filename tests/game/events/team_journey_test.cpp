/*
 * Covers the team journey's data rules without a server or a scene: which stage list is chosen,
 * how server thresholds and claims are merged in, when all rewards count as claimed, and what a
 * stored record holds. The claim tests share one idea, that a claim made on the device raises
 * syncRequired while claims that come from the server do not. The last two tests cover the
 * player's rank and the position of the progress bar.
 */
#include "engine/core/json.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/team_journey/rewards_field.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"

#include <gmock/gmock.h>

using namespace InGameEvents;
using namespace InGameEvents::TeamJourneyEvent;
using testing::ElementsAre;

namespace {

// Sets the required score alone; the other fields of each stage keep their defaults.
std::shared_ptr<Stages> StagesOf(std::vector<int> requirements) {
    auto stages = std::make_shared<Stages>();
    for (const int required : requirements) {
        TeamJourneyStageInfo stage;
        stage.requiredScore = required;
        stages->items.push_back(stage);
    }
    return stages;
}

TEST(TeamJourney, TheFirstListWhoseIdReachesTheRangesIsTakenAndTheLastOneOtherwise) {
    TeamJourneyStageCollection lists;
    for (const int id : {1, 3, 5}) {
        // The requirements repeat the list's id, so the first stage's score tells which list was
        // returned.
        lists.StageItems.push_back({.stages = StagesOf({id, id, id}), .id = id});
    }
    // For 2 the first id that is not smaller is 3. Neither 6 nor an absent id finds one, so both
    // fall back to the last list, 5.
    const std::tuple<std::optional<int>, int> cases[] = {{3, 3}, {2, 3}, {1, 1}, {6, 5}, {std::nullopt, 5}};
    for (const auto& [id, chosen] : cases) {
        EXPECT_EQ(lists.GetStages(id)->items[0].requiredScore, chosen) << id.value_or(-1);
    }
}

TEST(TeamJourney, TheServersThresholdsBecomeTheCumulativeRequirements) {
    const auto stages = StagesOf({10, 10, 10});
    // The server sends running totals, while a stage stores what it needs on top of the one
    // before: 100, then 250 - 100 = 150, then 400 - 250 = 150.
    stages->ApplyScoreRange({.id = 3, .firstScore = 100, .secondScore = 250, .thirdScore = 400});
    EXPECT_THAT(stages->items, ElementsAre(testing::Field(&StageInfo::requiredScore, 100),
                                           testing::Field(&StageInfo::requiredScore, 150),
                                           testing::Field(&StageInfo::requiredScore, 150)));

    // Three thresholds cannot be spread over two stages, so the list is left as it was instead of
    // being changed in part.
    const auto tooShort = StagesOf({10, 20});
    tooShort->ApplyScoreRange({.id = 3, .firstScore = 100, .secondScore = 250, .thirdScore = 400});
    EXPECT_EQ(tooShort->items[1].requiredScore, 20) << "two stages keep their own";
}

TEST(TeamJourney, ClaimsFromTheServerAreAppendedAndNeverOverwriteAChestOpenedHere) {
    // Local claims keep their place and unknown server claims follow in the server's order: {1}
    // and {0} give {1, 0}. A chest missing from the server's list stays claimed, and a repeat
    // inside that list is added once.
    const std::tuple<std::vector<int>, std::vector<int>, std::vector<int>> cases[] = {
        {{1}, {0}, {1, 0}},
        {{0}, {0, 2}, {0, 2}},
        {{0, 2}, {}, {0, 2}},
        {{}, {2, 2}, {2}},
    };
    for (const auto& [local, server, merged] : cases) {
        TeamJourneyData data;
        data.collectedGiftIndexes = local;
        data.SyncCollectedGiftIndexes(server);
        EXPECT_EQ(data.collectedGiftIndexes, merged);
        EXPECT_FALSE(data.syncRequired) << "only a claim made here waits for the server";
    }
}

TEST(TeamJourney, ClaimingAChestTwiceAddsItOnceAndAsksForTheServerOnce) {
    TeamJourneyData data;
    data.ClaimGift(1);
    EXPECT_TRUE(data.syncRequired);
    // Lowering the flag by hand stands for a finished sync. If the second claim raised it again,
    // the server would be asked a second time for a chest it already knows.
    data.syncRequired = false;
    data.ClaimGift(1);
    EXPECT_THAT(data.collectedGiftIndexes, ElementsAre(1));
    EXPECT_FALSE(data.syncRequired);
}

TEST(TeamJourney, TheEndIsOverOnlyOnceEveryItemAvatarsIncludedIsConsumed) {
    TeamJourneyData data;
    auto ranked = Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 100),
                                   Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Bomb, 1)});
    ranked->avatars.push_back(std::make_shared<Gifts::CollectableAvatar>(205));
    // The data keeps the same gift object, not a copy, which is why consuming items through ranked
    // below changes what the data reports.
    data.AddClaimableGifts(ranked);
    data.AddClaimableGifts(Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 50)}));
    EXPECT_TRUE(data.IsExistClaimableTeamOrRankingRewards());

    // The item passed in does not repeat the amount of 100, yet the gold of this gift counts as
    // consumed afterwards.
    TeamJourneyData::ConsumeClaimableGiftItem(*ranked, Gifts::ConsumableItem(Gifts::ConsumableItemType::Gold, {}, 1));
    TeamJourneyData::ConsumeClaimableGiftItem(*ranked, Gifts::ConsumableItem(Gifts::ConsumableItemType::Bomb, {}, 1));
    EXPECT_TRUE(data.IsExistClaimableTeamOrRankingRewards()) << "the avatar is still owed";
    EXPECT_FALSE(data.AllGiftsClaimed());
    TeamJourneyData::ConsumeClaimableGiftItem(*ranked, Gifts::CollectableAvatar(205));
    // Gifts are kept in the order they were added, so index 1 is the one with 50 gold. It is the
    // last item owed.
    TeamJourneyData::ConsumeClaimableGiftItem(*data.claimableGifts[1],
                                              Gifts::ConsumableItem(Gifts::ConsumableItemType::Gold, {}, 1));
    EXPECT_TRUE(data.AllGiftsClaimed());
}

TEST(TeamJourney, ARecordKeepsItsStoredNamesAndLeavesOutWhatIsUnset) {
    TeamJourneyData data;
    data.stages = StagesOf({35, 70, 70});
    data.userScore = 12;
    data.collectedGiftIndexes = {0};
    const std::string text = Json::Write(data, InGameEventSystem::JSON_MODE);
    EXPECT_THAT(text, testing::HasSubstr("\"userScore\":12"));
    EXPECT_THAT(text, testing::HasSubstr("\"collectedGiftIndexes\":[0]"));
    // Optional values that were not set leave no key behind, not even a null one.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("syncedUserScore")));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("scoreRange")));
    const auto read = Json::Read<TeamJourneyData>(text);
    EXPECT_EQ(read.userScore, 12);
    EXPECT_EQ(read.stages->items[1].requiredScore, 70);
}

TEST(TeamJourney, WithoutTeamScoresThePlayerHasNoRank) {
    // Three states lead to -1: no result at all, a result without rows, and rows that do not
    // contain the player.
    const auto journey = std::make_shared<TeamJourney>();
    EXPECT_EQ(journey->GetPlayerRank(), -1);
    journey->teamScoreResult.emplace();
    EXPECT_EQ(journey->GetPlayerRank(), -1) << "an answer without rows";
    journey->teamScoreResult->userScores.push_back({.userId = "someone-else", .userScore = 4});
    EXPECT_EQ(journey->GetPlayerRank(), -1);
}

TEST(TeamJourney, TheBarFillsEachThirdBetweenItsChests) {
    const std::tuple<int, float, float> cases[] = {
        {0, 0, 0.09f},
        {1, 0.5f, 1.0f / 3 + 0.09f + 0.5f / 3 * 0.515f},
        {2, 1, 2.0f / 3 + 0.09f + 0.515f / 3},
    };
    // A chest's third starts at stage / 3, the bar begins 0.09 into it and covers 0.515 of its
    // width. Stage 1 at one half gives 0.3333 + 0.09 + 0.0858, about 0.509.
    for (const auto& [stage, ratio, position] : cases) {
        EXPECT_NEAR(BarPosition(3, stage, ratio), position, 1e-5f) << stage << " at " << ratio;
    }
    // Without this case the position would be divided by a stage count of zero.
    EXPECT_EQ(BarPosition(0, 0, 1), 0) << "no stages";
}

} // namespace
