/*
 * Checks what is kept between uses: preferences, the activity history and a dictionary of limited
 * size, along with log decoration and name sorting. Where text is stored, the tests look at its
 * exact form as well as at what is read back.
 */
#include "game/foundation/capacity_dictionary.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/semi_numeric_comparer.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "support/frames.h"

#include <gmock/gmock.h>

using testing::EndsWith;
using testing::HasSubstr;

TEST(QZPlayerPrefs, DatesAreQuotedAndKeepTheirKind) {
    QZPlayerPrefs::SetDateTime("When", DateTime::Utc(2024, 1, 31, 8));
    EXPECT_EQ(QZPlayerPrefs::GetString("When"), "\"2024-01-31T08:00:00Z\"");
    EXPECT_EQ(QZPlayerPrefs::GetDateTime("When")->Kind(), DateTimeKind::Utc);

    // A date without quotes or time is read as well, while text that is no date gives no value.
    QZPlayerPrefs::SetString("When", "2024-01-31");
    EXPECT_EQ(QZPlayerPrefs::GetDateTime("When"), DateTime(2024, 1, 31));
    QZPlayerPrefs::SetString("When", "soon");
    EXPECT_EQ(QZPlayerPrefs::GetDateTime("When"), std::nullopt);
}

TEST(QZPlayerPrefs, CountersKeepToTheirLimits) {
    // The rise of 5 stops at the limit of 3. Taking 5 from 3 is then refused and changes nothing,
    // until the last argument allows a result below zero.
    QZPlayerPrefs::Increase("Count", 5, 3);
    EXPECT_FALSE(QZPlayerPrefs::Decrease("Count", 5));
    EXPECT_EQ(QZPlayerPrefs::GetInt("Count"), 3);
    EXPECT_TRUE(QZPlayerPrefs::Decrease("Count", 5, true));
    EXPECT_EQ(QZPlayerPrefs::GetInt("Count"), -2);
}

TEST(GameActivityHistory, KeepsTheNewestHundredLinesAcrossARestart) {
    // Adds 101 lines, one more than is kept, so level 0 drops out. The newest line comes first,
    // which leaves level 1 at the end.
    for (int level = 0; level <= 100; ++level) {
        GameActivityHistory::Add("LevelQuit", level);
    }
    GameActivityHistory::Save();
    FrameLoop::EndRun();
    GameActivityHistory::Load();
    EXPECT_THAT(GameActivityHistory::ActivityHistory(),
                testing::AllOf(HasSubstr(":100\n"), EndsWith(") LevelQuit:1\n")));
}

TEST(QZDebugger, DecoratesFromTheInsideOutAndDropsInfoLines) {
    // The first decoration in the list becomes the outermost tag and the last one sits next to the
    // text.
    EXPECT_EQ(QZDebugger::Decorate("a", {QZDebugger::YELLOW, QZDebugger::TextFormat::Bold, 14}),
              "<color=#FFEB04><b><size=14>a</size></b></color>");
    EXPECT_FALSE(QZDebugger::CheckLogPermission(QZDebugger::LogType::Info, 10));
    EXPECT_TRUE(QZDebugger::CheckLogPermission(QZDebugger::LogType::Warning, 0));
}

TEST(CapacityDictionary, ForgetsTheOldestAndNeverReplaces) {
    CapacityDictionary<int, char> map(2);
    // 9 pushes out 5. The second 7 and 9 are ignored and do not renew their age, so 11 pushes out
    // 7 and leaves 9 with its first value.
    for (const auto& [key, value] : {std::pair{5, 'a'}, {7, 'b'}, {9, 'c'}, {7, 'x'}, {9, 'y'}, {11, 'd'}}) {
        map.Add(key, value);
    }
    EXPECT_EQ(map.TryGetValue(7), nullptr);
    EXPECT_EQ(map[9], 'c');
}

TEST(SemiNumericComparer, SortsAsAPersonWould) {
    // Digits compare by value, so 9 comes before 10, and letters without regard to case, as plain
    // byte order would put "Level" before "apple".
    std::vector<std::string> names{"Level10", "Level9", "apple", "Level", "12", "7"};
    std::ranges::sort(
        names, [](const auto& left, const auto& right) { return SemiNumericComparer::Compare(left, right) < 0; });
    EXPECT_THAT(names, testing::ElementsAre("7", "12", "apple", "Level", "Level9", "Level10"));
}
