/*
 * Checks the stock of lives: the refill timer, unlimited time, the maximum, lives received from
 * others and the free lives that come with time. Tests set the live data or grant lives, then move
 * time on, either by handing seconds to SyncTimers or by shifting the clock for rules tied to
 * dates. The timer holds the seconds left until the next life, and a full refill step takes 1800.
 * Received lives wait in a list of their own, shown by the badge, until they are consumed.
 */
#include "engine/core/clock.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "support/economy_test.h"

using namespace ZubZorphAPI::Models;

namespace {

class LivesTest : public EconomyTest {
protected:
    static UserLifeInfo Received(int id, LifeSource source = LifeSource::Team) {
        return {.userLifeId = id, .status = LifeStatus::Active, .lifeSource = source};
    }

    // This is bound before StartEconomy runs, so it has to be a reference to the system's holder;
    // a copy would keep what was there before the game started.
    const Ref<LifeSystem>& system = LifeSystem::Instance();
};

TEST_F(LivesTest, TheRefillKeepsItsRemainderAndStopsWhenFull) {
    StartEconomy();
    const struct {
        int lives;
        float timer;
        float seconds;
        int expectedLives;
        float expectedTimer;
    } cases[] = {
        {4, 100, 99, 4, 1}, {4, 100, 250, 5, 0}, {1, 30, 2000, 3, 1630}, {0, 30, 1e7f, 5, 0}, {2, -1, 1e6f, 2, -1}};
    for (const auto& [lives, timer, seconds, expectedLives, expectedTimer] : cases) {
        Lives().lifeCount = lives;
        Lives().classicTimer = timer;
        system->SyncTimers(seconds);
        EXPECT_EQ(Lives().lifeCount, expectedLives) << lives << " after " << seconds;
        EXPECT_EQ(Lives().classicTimer, expectedTimer) << lives << " after " << seconds;
    }
}

TEST_F(LivesTest, ALossKeepsARunningTimerAndCostsNothingInUnlimitedTime) {
    StartEconomy();
    Grant(Item::Life, -1);
    system->SyncTimers(1680);
    Grant(Item::Life, -1);
    // 1680 seconds left 120 on the first timer, and the second loss must not reset it. Full lives
    // are then 120 seconds plus one whole step away.
    EXPECT_EQ(system->GetSecondsForLifeNotification(), 120 + 1800);

    Grant(ConsumableItem::Timed(Item::Life, 60));
    Grant(Item::Life, -1);
    EXPECT_FALSE(IsVisible("LifeIndicator/Count"));
    system->SyncTimers(60);
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "3");
    // The refill runs on during unlimited time: 60 of its 120 seconds are gone, and the loss in
    // between cost nothing, so 3 lives remain.
    EXPECT_EQ(TextOf("LifeIndicator/Value"), "01:00");
}

TEST_F(LivesTest, LivesAboveALoweredMaximumAreKept) {
    StartEconomy();
    // Raising the maximum also fills the lives up to 8, which is why one loss leaves 7.
    system->SetMaxLifeCount(8, CurrencyChangeSource::ZudOriv);
    Grant(Item::Life, -1);
    system->SetMaxLifeCount(5, CurrencyChangeSource::ZudOriv);
    // With 7 lives over a maximum of 5, a further life is not added and the surplus is not cut.
    // The refill that the loss had started must stop too.
    Grant(Item::Life, 1);
    EXPECT_EQ(Lives().lifeCount, 7);
    EXPECT_EQ(Lives().classicTimer, 0);
}

TEST_F(LivesTest, AStoredMaximumBelowSixReadsAndIsWrittenBackAsFive) {
    StartEconomy();
    for (const auto& [stored, read] : {std::pair(0, 5), {3, 5}, {5, 5}, {6, 6}, {8, 8}}) {
        QZPlayerPrefs::SetString(PlayerprefKeys::lifeData,
                                 fmt::format(R"({{"lifeCount":2,"MaxLifeCount":{}}})", stored));
        system->SetLifeDataToSavedLifeData(false);
        EXPECT_EQ(Lives().MaxLifeCount(), read) << stored;
        // Saving has to write the corrected maximum, or the low stored value would stay in the
        // record.
        system->SaveLifeData();
        EXPECT_THAT(QZPlayerPrefs::GetString(PlayerprefKeys::lifeData),
                    testing::HasSubstr(fmt::format(R"("MaxLifeCount":{})", read)))
            << stored;
    }
}

TEST_F(LivesTest, ReceivedLivesAreListedOnceAndUsedOnlyAsTheyFit) {
    StartEconomy();
    // The two free lives share ID 0 and must both be listed, so ID 0 does not count as a
    // duplicate. Four lives are waiting.
    system->TryToAddUserLifeInfos(
        {Received(1), Received(2), Received(0, LifeSource::FreeLife), Received(0, LifeSource::FreeLife)}, false);
    // At 5 of 5 lives there is no room, so the life is refused and stays on the list.
    EXPECT_FALSE(system->ConsumeUserLifeInfo(1));
    Grant(Item::Life, -1);
    EXPECT_TRUE(system->ConsumeUserLifeInfos(CurrencyChangeSource::Debugger));
    EXPECT_EQ(Lives().lifeCount, 5);
    EXPECT_EQ(TextOf("LifeIndicator/Badge"), "3");

    // The server still lists the used life, and no longer the waiting one.
    system->TryToAddUserLifeInfos({Received(1)}, true);
    // Life 1 was used and must not return, and life 2 is gone from the server's list, which leaves
    // the two free lives.
    EXPECT_EQ(TextOf("LifeIndicator/Badge"), "2");
}

TEST_F(LivesTest, FreeLivesComeAtEachSlotUpToTheLimit) {
    StartEconomy();
    UserDataController::Instance()->lastSubmittedLevel = 20;
    const struct {
        int hoursLater;
        int expected;
    } checks[] = {{0, 0}, {17, 1}, {5, 2}, {24, 4}, {24 * 30, 15}};
    for (const auto& [hoursLater, expected] : checks) {
        JumpClock(TimeSpan::FromHours(hoursLater));
        system->CheckDailyExtraFreeLives();
        EXPECT_EQ(system->ConsumableUserLifeCount(), expected) << Clock::UtcNow().ToIsoString();
    }
}

TEST_F(LivesTest, TheDailyGiftIsDueEvery24HoursOfTheFirstWeek) {
    StartEconomy();
    QZPlayerPrefs::SetDateTime(PlayerprefKeys::firstSessionTime, Clock::Now());
    EXPECT_TRUE(system->CheckDailyLifeGift());
    system->GetDailyLifeGift();
    // These hours add up as well: 23 is too early, 24 is due, 167 is still inside the first week,
    // and 168 ends it.
    for (const auto& [hoursLater, isDue] : {std::pair(23, false), {1, true}, {6 * 24 - 1, true}, {1, false}}) {
        Minimise(TimeSpan::FromHours(hoursLater));
        EXPECT_EQ(system->CheckDailyLifeGift(), isDue) << Clock::UtcNow().ToIsoString();
    }
}

TEST_F(LivesTest, TheDailyGiftStopsAtLevel100AndWhileLivesAreUnlimited) {
    StartEconomy();
    UserDataController::Instance()->lastSubmittedLevel = 99;
    EXPECT_TRUE(system->CheckDailyLifeGift());
    UserDataController::Instance()->lastSubmittedLevel = 100;
    EXPECT_FALSE(system->CheckDailyLifeGift());
    // Back at a level that allows the gift, so the refusal below can come only from the unlimited
    // lives.
    UserDataController::Instance()->lastSubmittedLevel = 99;
    Grant(ConsumableItem::Timed(Item::Life, 60));
    EXPECT_FALSE(system->CheckDailyLifeGift());
}

// Slots that pass while the received lives are at their limit are lost, and the schedule moves on all the same; below
// level 20 it is not touched.
TEST_F(LivesTest, FreeLivesMissedAtTheLimitAreNotGivenLater) {
    StartEconomy();
    UserDataController::Instance()->lastSubmittedLevel = 19;
    JumpClock(TimeSpan::FromHours(48));
    system->CheckDailyExtraFreeLives();
    EXPECT_FALSE(Lives().nextFreeExtraLifeTime.has_value());

    UserDataController::Instance()->lastSubmittedLevel = 20;
    std::vector<UserLifeInfo> full;
    for (int id = 1; id <= 15; ++id) {
        full.push_back(Received(id));
    }
    system->TryToAddUserLifeInfos(full, false);
    // The first check at level 20 sets the schedule, even though the list is already full with 15
    // lives.
    system->CheckDailyExtraFreeLives();
    const DateTime firstSlot = Lives().nextFreeExtraLifeTime.value();
    JumpClock(TimeSpan::FromHours(25));
    system->CheckDailyExtraFreeLives();
    EXPECT_EQ(system->ConsumableUserLifeCount(), 15);
    EXPECT_LT(firstSlot, Clock::UtcNow());
    EXPECT_GT(Lives().nextFreeExtraLifeTime.value(), Clock::UtcNow());

    Grant(Item::Life, -5);
    system->ConsumeUserLifeInfos(CurrencyChangeSource::Debugger);
    system->CheckDailyExtraFreeLives();
    // Five received lives refill the empty stock and leave 10. The check finds room again but must
    // not make up for the slots that passed while the list was full.
    EXPECT_EQ(system->ConsumableUserLifeCount(), 10);
}

} // namespace
