#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"

#include <gtest/gtest.h>

using namespace Quests;

namespace {

std::shared_ptr<Quest> ReadQuest(const std::string& text) {
    return Json::Read<std::shared_ptr<Quest>>(text);
}

} // namespace

TEST(QuestRecord, NamesItsKindByNumberAndLeavesOutDefaults) {
    const auto pop = ReadQuest(R"({"id":"PopRedBubbles","target":40})");
    ASSERT_TRUE(std::dynamic_pointer_cast<PopUnitQuest>(pop));
    EXPECT_EQ(pop->score, 0);
    EXPECT_EQ(Json::Write(pop, JsonMode::OmitDefaults), R"({"id":"PopRedBubbles","target":40})");

    const auto attempt = ReadQuest(R"({"id":"FirstTry","questType":11,"state":1,"score":2,"target":3})");
    ASSERT_TRUE(std::dynamic_pointer_cast<BeatLevelAttemptBasedQuest>(attempt));
    EXPECT_EQ(attempt->state, QuestState::Active);
    EXPECT_EQ(Json::Write(attempt, JsonMode::OmitDefaults),
              R"({"id":"FirstTry","state":1,"questType":11,"target":3,"score":2})");
    EXPECT_TRUE(ReadQuest(R"({"id":"Old","questType":11,"IsReadyToShownInCollectedObjectsField":true,"name":"x"})"));
}

TEST(QuestRecord, RefusesAKindThatThisVersionLacks) {
    EXPECT_THROW(ReadQuest(R"({"id":"New","questType":13})"), std::exception);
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
