/*
 * Checks quest records in JSON, the limits of quest days and weeks, and the rewards that quest
 * groups owe. The record tests read a quest from text, look at the class that its stored kind
 * selects and write it back. The period tests compare computed starts with days and weeks that
 * begin at 08:00 UTC. The group tests start a daily or weekly group from finished quests and chest
 * stages built by the helpers, set its token score, and count what can still be claimed.
 */
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/economy/gifts/gift.h"

#include <gtest/gtest.h>

using namespace Quests;

namespace {

std::shared_ptr<Quest> ReadQuest(const std::string& text) {
    return Json::Read<std::shared_ptr<Quest>>(text);
}

} // namespace

// The first record has no questType, so it reads as the default kind, and writing must leave both
// that kind and the zero score out again.
TEST(QuestRecord, NamesItsKindByNumberAndLeavesOutDefaults) {
    const auto pop = ReadQuest(R"({"id":"PopRedBubbles","target":40})");
    ASSERT_TRUE(std::dynamic_pointer_cast<PopUnitQuest>(pop));
    EXPECT_EQ(pop->score, 0);
    EXPECT_EQ(Json::Write(pop, JsonMode::OmitDefaults), R"({"id":"PopRedBubbles","target":40})");

    const auto attempt = ReadQuest(R"({"id":"FirstTry","questType":11,"state":1,"score":2,"target":3})");
    ASSERT_TRUE(std::dynamic_pointer_cast<BeatLevelAttemptBasedQuest>(attempt));
    EXPECT_EQ(attempt->state, QuestState::Active);
    // The order of the written keys comes from the record and not from the text that was read:
    // state moves before questType, and score after target.
    EXPECT_EQ(Json::Write(attempt, JsonMode::OmitDefaults),
              R"({"id":"FirstTry","state":1,"questType":11,"target":3,"score":2})");
    EXPECT_TRUE(ReadQuest(R"({"id":"Old","questType":11,"IsReadyToShownInCollectedObjectsField":true,"name":"x"})"));
}

TEST(QuestRecord, RefusesAKindThatThisVersionLacks) {
    EXPECT_THROW(ReadQuest(R"({"id":"New","questType":13})"), std::exception);
    // One bad kind deep inside the system data fails the whole read; the quest is not dropped
    // quietly.
    EXPECT_THROW(Json::Read<QuestSystemData>(R"({"weeklyQuests":{"quests":[{"questType":-1}]}})"), std::exception);
}

TEST(QuestPeriods, ADayStartsAtTheLatestEightOClockUtc) {
    struct Case {
        DateTime now;
        DateTime dayStart;
        int weekIndex;
    };
    const std::vector<Case> cases{
        {DateTime::Utc(2022, 1, 10, 9), DateTime::Utc(2022, 1, 10, 8), 1},
        {DateTime::Utc(2022, 1, 10, 7, 59), DateTime::Utc(2022, 1, 9, 8), 0},
        {DateTime::Utc(2022, 1, 10, 8), DateTime::Utc(2022, 1, 10, 8), 1},
        {DateTime::Utc(2022, 1, 17, 7), DateTime::Utc(2022, 1, 16, 8), 1},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(StartOfDailyQuestPeriod(test.now), test.dayStart) << test.now.ToIsoString();
        EXPECT_EQ(WeekIndex(test.now), test.weekIndex) << test.now.ToIsoString();
    }
    EXPECT_EQ(StartOfWeeklyQuestPeriod(DateTime::Utc(2022, 1, 16, 23)), DateTime::Utc(2022, 1, 10, 8));
}

namespace {

// Chests hold 100, 200, 300 gold and so on by position, so a sum of gold tells which chests were
// counted.
std::shared_ptr<Stages> StagesOf(std::vector<int> requiredScores) {
    auto stages = std::make_shared<Stages>();
    for (int index = 0; index < std::ssize(requiredScores); ++index) {
        QuestGroupStageInfo stage;
        stage.requiredScore = requiredScores[index];
        stage.gift =
            Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 100 * (index + 1))});
        stages->items.push_back(stage);
    }
    return stages;
}

std::shared_ptr<Quest> CompletedQuest(int token, int giftGold) {
    auto quest = CreateQuest(QuestType::BeatLevels);
    quest->Initialize(QuestDifficulty::Easy, 1, token);
    quest->score = 1;
    quest->state = QuestState::Completed;
    quest->SetGift(Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, giftGold)}));
    return quest;
}

int GoldIn(const Gifts::GiftItems& items) {
    int gold = 0;
    for (const auto& item : items) {
        // A cast to a reference throws on a gift of another class, so such a gift fails the test
        // and does not count as zero gold.
        gold += dynamic_cast<const Gifts::ConsumableItem&>(*item).amount;
    }
    return gold;
}

} // namespace

TEST(QuestGroups, AnEndedPeriodOwesItsReadyQuestsAndTheChestsTheirTokensReach) {
    DailyQuests daily;
    daily.Start(SystemState::Active, {CompletedQuest(5, 7)}, StagesOf({10, 20}), 35, {}, {});
    IStageBasedAdditions::SetCurrentScore(daily, 8);
    EXPECT_EQ(daily.GetAvailableStageRewardCount(), 1) << "8 tokens and 5 waiting pass the first chest only";
    EXPECT_EQ(GoldIn(daily.GetWaitingGifts()), 7 + 100);

    // Claims are kept by stage index. Claiming stage 0 takes away the 100 gold, while the 7 gold
    // of the unclaimed quest stay owed.
    daily.GroupData().claimedStages = {0};
    EXPECT_EQ(daily.GetAvailableStageRewardCount(), 0);
    EXPECT_EQ(GoldIn(daily.GetWaitingGifts()), 7);
}

TEST(QuestGroups, AWeekWithEveryStageDoneOffersEveryChest) {
    WeeklyQuests weekly;
    weekly.Start(SystemState::Active, {CompletedQuest(5, 7), CompletedQuest(5, 9)}, StagesOf({10, 20, 30}), 35, {}, {});
    // A score of 60 passes the stages at 10, 20 and 30, so three chests and two finished quests
    // make five rewards.
    IStageBasedAdditions::SetCurrentScore(weekly, 60);
    EXPECT_EQ(weekly.GetAvailableStageRewardCount(), 3);
    EXPECT_EQ(weekly.GetAvailableQuestRewardCount(), 2);
    EXPECT_EQ(weekly.GetTotalAvailableRewardCount(), 5);
}
