#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "support/economy_test.h"
#include "support/program.h"

namespace {

constexpr int LEVEL_WITH_BOOSTERS = 10;

class SetBackClock : public EconomyTest {
protected:
    static float Rocket() {
        return static_cast<float>(
            InventorySystem::Instance()->GetInventoryItemTimer(InventoryItemType::HorizontalRocket));
    }
};

// The clock of a sitting at level 40 goes forward and back by days and hours, with the daily gift of unlimited lives
// taken whenever it is offered; the last gift is taken after the clock has gone forward past every earlier day. Going
// back two days and forward again to where it stood, a win, a day back and a kill with SIGKILL: the gift has run down
// only by the minute or so that the sitting played since, before the kill and after it.
TEST_F(SetBackClock, TheDailyGiftOfUnlimitedLivesRunsDownOnlyByThePlayedTimeThroughJumpsAndAKill) {
    const std::filesystem::path killed = Paths::Data() / "killed";
    const std::filesystem::path script = Paths::Data() / "script.txt";
    Files::Write(script, "dismiss\n"
                         "clock +86400\ndismiss\nclock -86400\ndismiss\nclock +86400\ndismiss\nclock -10800\ndismiss\n"
                         "clock +97200\ndismiss\nclock -172800\ndismiss\nclock +172800\ndismiss\n"
                         "enter-level\nwin\ntap SuccessPanel/Continue\ndismiss\n"
                         "clock -86400\npref LifeData\nwait 3600\n");
    float beforeTheKill = 0;
    {
        KilledProgram game({ProgramOfTheBuild("zubzorph-drive").string(), "--data-dir", killed.string(), "--level",
                            "40", "script", script.string()});
        const std::string line = game.WaitForLine("LifeData: ", std::chrono::seconds(600));
        ASSERT_FALSE(line.empty()) << game.Output();
        const auto lives = Json::TryRead<LifeData>(line.substr(std::string("LifeData: ").size()));
        ASSERT_TRUE(lives) << line;
        beforeTheKill = lives->infinityTimer;
    }
    EXPECT_GT(beforeTheKill, 1800 - 120);

    Launch({.dataFolder = killed});
    WaitFor("LifeIndicator/Value");
    EXPECT_NEAR(Lives().InfinityTimer(), beforeTheKill, 10);
    EXPECT_THAT(TextOf("LifeIndicator/Value"), testing::StartsWith("29:"));
}

// Unlimited lives and an unlimited booster count down by as much as the clock has moved on in all, less what was
// granted on the way: a clock set back and put right again, in the background or while the game is down, costs them
// nothing, also when they were stored while it stood set back, and time away past where the clock stood counts.
TEST_F(SetBackClock, UnlimitedTimeCountsTheClocksWayOnAndNotItsWayBack) {
    StartAtLevel(LEVEL_WITH_BOOSTERS);
    DismissPopUps();
    Grant(ConsumableItem::Timed(Item::Life, 7200));
    Grant(ConsumableItem::Timed(Item::HorizontalRocket, 7200));
    WaitSeconds(3);
    constexpr int GRANTED = 60;
    const TimeSpan day = TimeSpan::FromDays(1);
    const TimeSpan hour = TimeSpan::FromHours(1);
    const struct {
        const char* what;
        TimeSpan back;
        float played;
        bool grantedWhileBack;
        TimeSpan forward;
        bool killedToGoForward;
    } cases[] = {
        {"a day back and forward", day, 0, false, day, false},
        {"a day back, a minute played, forward", day, 60, false, day, false},
        {"back, a grant stored, forward while the game is killed", hour, 3, true, hour, true},
        {"an hour back, away ten minutes past it", hour, 0, false, hour + TimeSpan::FromMinutes(10), false},
    };
    for (const auto& [what, back, played, grantedWhileBack, forward, killedToGoForward] : cases) {
        SCOPED_TRACE(what);
        const float lives = Lives().InfinityTimer();
        const float rocket = Rocket();
        const DateTime then = Clock::UtcNow();
        Minimise(-back);
        if (grantedWhileBack) {
            Grant(ConsumableItem::Timed(Item::Life, GRANTED));
            Grant(ConsumableItem::Timed(Item::HorizontalRocket, GRANTED));
        }
        WaitSeconds(played);
        if (killedToGoForward) {
            KillAndRestart(forward);
        } else {
            Minimise(forward);
        }
        WaitFor("LifeIndicator/Value");
        const double used = (Clock::UtcNow() - then).TotalSeconds() - (grantedWhileBack ? GRANTED : 0);
        EXPECT_NEAR(lives - Lives().InfinityTimer(), used, 3);
        EXPECT_NEAR(rocket - Rocket(), used, 3);
    }
}

} // namespace
