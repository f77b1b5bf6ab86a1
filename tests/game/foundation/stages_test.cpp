/*
 * Builds ladders of stages from plain lists of required scores and checks how scores, stages and
 * multipliers turn into one another. A test sets the stored data directly and then calls the free
 * functions, some of which write back to it.
 */
#include "game/foundation/stages/stage_based.h"

#include <gmock/gmock.h>

using namespace IStageBasedAdditions;

namespace {

struct Ladder : IStageBased<StageInfo> {
    explicit Ladder(const std::vector<int>& requirements) {
        collection = std::make_shared<Collection<StageInfo>>();
        for (const int required : requirements) {
            collection->items.push_back({required});
        }
    }
    const StageBasedData& Data() const override { return data; }

    StageBasedData data;
};

TEST(Stages, AreScaledOneByOneAndNeverBecomeFree) {
    Ladder ladder({3, 5, 0});
    ladder.data.stageMultiplier = 1.5f;
    // Each stage is rounded by itself: 4.5 becomes 5 and 7.5 becomes 8, where scaling the sum of 8
    // would give 12. The stage that asks for 0 adds nothing.
    EXPECT_EQ(MaxScore(ladder), 5 + 8);
    EXPECT_EQ(GetStageCompleteRatio(ladder, 2), 1);
    ladder.data.stageMultiplier = 0.1f;
    // 3 * 0.1 would round to nothing, so the requirement is held at 1.
    EXPECT_EQ(GetRequiredScore(ladder, 0), 1);
}

TEST(Stages, FollowTheScoreUpToTheLast) {
    Ladder ladder({10, 20, 30});
    // The stages end at totals of 10, 30 and 60. A score that reaches a total is already in the
    // next stage, except at the last.
    for (const auto& [score, stage] : {std::pair{-1, 0}, {9, 0}, {10, 1}, {30, 2}, {1000, 2}}) {
        EXPECT_EQ(GetStageIndex(ladder, score), stage) << score;
    }
    // Stage 7 does not exist, so the last one answers: 35 less the 30 before it.
    EXPECT_EQ(GetEventScoreForTargetStage(ladder, 7, 35), 5);
    // A reset goes back to where the stage began, 10 + 20 = 30 for index 2, but a ladder finished
    // at 60 keeps its score.
    for (const auto& [stage, score, afterReset] : {std::tuple{2, 45, 30}, {2, 60, 60}, {0, 5, 0}}) {
        ladder.data = {.currentStage = stage, .eventScore = score};
        ResetCurrentStage(ladder);
        EXPECT_EQ(CurrentScore(ladder), afterReset);
    }
    EXPECT_EQ(GetStageIndex(Ladder({}), 0), -1);
    EXPECT_EQ(GetStageCompleteRatio(Ladder({})), 1);
}

TEST(Stages, ReadTheStoredStageWhereTheyAskForIt) {
    Ladder ladder({10, 20, 30});
    ladder.data = {.currentStage = 3, .eventScore = -5};
    EXPECT_EQ(GetTotalEventScoreForCurrentStage(ladder), 0) << "past the last stage";
    EXPECT_EQ(GetCurrentStageInfo(ladder), nullptr);
    EXPECT_EQ(GetEventScoreForTargetStage(ladder, 0), 0) << "a negative score has nothing inside a stage";
    EXPECT_FALSE(IsStageCompleted(ladder, -1)) << "nor does it complete anything";
    ladder.data.stageMultiplier = -1;
    EXPECT_EQ(GetRequiredScore(ladder, 1), 1) << "a negative product";

    Ladder fresh({10});
    EXPECT_EQ(LastShownScore(fresh), 0);
    EXPECT_EQ(fresh.data.cachedScore, 0);
    EXPECT_EQ(LastShowedStageIndex(fresh), 0);
    EXPECT_EQ(fresh.data.cachedStage, 0);

    // Both pointers share one collection at first. Initialising must leave a copy, or the 99
    // written below would also change the fallback.
    fresh.fallbackCollection = fresh.collection;
    InitializeCollection(fresh, "");
    ASSERT_NE(fresh.collection, fresh.fallbackCollection);
    fresh.collection->items.at(0).requiredScore = 99;
    EXPECT_EQ(fresh.fallbackCollection->items.at(0).requiredScore, 10);
}

} // namespace
