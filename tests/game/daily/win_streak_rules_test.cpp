/*
 * Checks the classic and golden win streaks from a running game: how wins raise them, how a loss
 * or a voucher treats them, when they are introduced, and what survives a kill or a restored
 * account. The fixture starts a journey at level 60 and writes streak counts straight into the
 * live data, after which a test calls the streak system and reads both kinds back. Further tests
 * cover what hangs on the counts: golden boosters, the analytics group, the ratios of the streak
 * breaker and the ring of the golden button.
 */
#include "engine/core/json.h"
#include "game/daily/win_streaks/golden_win_streak_button.h"
#include "game/daily/win_streaks/win_streak_breaker.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/game_economy.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/user_data_service.h"
#include "support/journey.h"

using Gifts::ConsumableItem;
using Gifts::ConsumableItemType;

namespace {

class WinStreakRules : public Journey {
protected:
    // The voucher test calls this again before its cases, to go back to the starting level and
    // close the pop-ups.
    void SetUp() override {
        StartAtLevel(60);
        DismissPopUps();
    }

    static WinStreakSystem& Streaks() { return *WinStreakSystem::Instance(); }

    /// Both kinds active, at these counts.
    static void SetCounts(int classic, int golden) {
        // The first pair names its type in full so that the list has one element type, and the
        // golden streak then converts to the same base reference.
        for (const auto& [streak, count] : {std::pair<Ref<WinStreakBase>, int>{Streaks().ClassicStreak(), classic},
                                            {Streaks().GoldenStreak(), golden}}) {
            streak->SetState(SystemState::Active);
            // Writing the count directly goes round the increase, so no completion is counted by
            // this setup.
            streak->Data().streakCount = count;
        }
    }

    static void RunVoucher(int seconds) {
        GameEconomy::Instance()->CollectItem(ConsumableItem::Timed(ConsumableItemType::StreakVoucher, seconds),
                                             CurrencyChangeSource::Unknown);
    }

    // This is a running total, so a test notes it first and compares the difference.
    static int VoucherUses() {
        return InventorySystem::Instance()->GetInventoryItemData(InventoryItemType::StreakVoucher).usageCount;
    }
};

TEST_F(WinStreakRules, WinsCountUpToEachKindsMostAndCountItsCompletionsOnce) {
    SetCounts(2, 9);
    Streaks().IncreaseWinStreakCount();
    // The first win takes the classic streak from 2 to 3 and the golden one from 9 to 10, both
    // their most. This second win must leave the counts there and add no further completion.
    Streaks().IncreaseWinStreakCount();
    const Ref<ClassicStreak>& classic = Streaks().ClassicStreak();
    const Ref<GoldenStreak>& golden = Streaks().GoldenStreak();
    EXPECT_EQ(classic->StreakCount(), 3);
    EXPECT_EQ(golden->StreakCount(), 10);
    EXPECT_EQ(classic->Data().completionCount, 1);
    EXPECT_EQ(golden->Data().completionCount, 1);
    EXPECT_TRUE(golden->isReadyToDisplayGoldenStreakPanel);
    EXPECT_EQ(classic->CachedStreakCount(), 3) << "the count before the last win";
    EXPECT_EQ(classic->GetStreakGifts(), (std::vector{InventoryItemType::HorizontalRocket,
                                                      InventoryItemType::CrossRocket, InventoryItemType::Bomb}));

    classic->Data().streakCount = 7;
    EXPECT_EQ(classic->StreakCount(), 3) << "a stored count beyond the most reads as the most";
}

TEST_F(WinStreakRules, AVoucherKeepsOnlyTheClassicStreakAndIsUsedOnceForIt) {
    struct Case {
        int classic;
        int voucherSeconds;
        bool isBreakable;
    };
    // A streak is at risk only with a count above zero and no voucher time: of the four cases,
    // just count 1 with 0 seconds can break. Count 0 has nothing to lose, with or without a
    // voucher.
    for (const Case& rule : {Case{1, 0, true}, Case{1, 5, false}, Case{0, 0, false}, Case{0, 5, false}}) {
        SCOPED_TRACE(testing::Message() << "count " << rule.classic << ", voucher " << rule.voucherSeconds);
        SetUp();
        SetCounts(rule.classic, 0);
        if (rule.voucherSeconds > 0) {
            RunVoucher(rule.voucherSeconds);
        }
        EXPECT_EQ(Streaks().ClassicStreak()->IsBreakable(), rule.isBreakable);
    }

    SetUp();
    SetCounts(2, 5);
    RunVoucher(600);
    const int uses = VoucherUses();
    // One loss treats the kinds apart: the voucher holds the classic count at 2, while the golden
    // one falls from 5 to 0.
    Streaks().ResetWinStreak();
    EXPECT_EQ(Streaks().ClassicStreak()->StreakCount(), 2);
    EXPECT_EQ(Streaks().GoldenStreak()->StreakCount(), 0);
    EXPECT_EQ(VoucherUses(), uses + 1);

    SetCounts(0, 0);
    // The voucher still has time left here, but with a classic count of 0 the loss must not be
    // booked as a use of it.
    Streaks().ResetWinStreak();
    EXPECT_EQ(VoucherUses(), uses + 1) << "nothing was at stake";
}

TEST_F(WinStreakRules, TheFullGoldenStreakAloneMakesBoostersGoldenAndLeadsTheAnalyticsGroups) {
    struct Case {
        int classic;
        int golden;
        ObjectType rocketPool;
        ObjectType bombPool;
        int group;
    };
    using enum ObjectType;
    // A full classic streak of 3 leaves the boosters plain, and golden 9 is not enough either. The
    // group follows the golden count in these cases: 7 and 9 give 3, 10 gives 4, and 0 gives 0
    // even beside a classic count of 2.
    for (const Case& rule : {Case{3, 9, Rocket, Bomb, 3}, Case{1, 7, Rocket, Bomb, 3},
                             Case{2, 10, GoldenRocket, GoldenBomb, 4}, Case{2, 0, Rocket, Bomb, 0}}) {
        SCOPED_TRACE(testing::Message() << "golden " << rule.golden);
        SetCounts(rule.classic, rule.golden);
        EXPECT_EQ(Streaks().GetPoolObjectType(BoosterType::VerticalRocket), rule.rocketPool);
        EXPECT_EQ(Streaks().GetPoolObjectType(BoosterType::Bomb), rule.bombPool);
        EXPECT_EQ(Streaks().GetWinStreakGroup(), rule.group);
    }
}

TEST_F(WinStreakRules, ARestoreWithoutStreaksForgetsThoseInMemory) {
    SetCounts(3, 6);
    // Saving first puts the counts into storage as well, so the restore has to replace them both
    // there and in memory.
    Streaks().SaveWinStreakData();
    ZubZorphServices::UserDataService().OverrideUserData(
        {{.dataType = ZubZorphAPI::Models::UserDataType::WinStreakData, .userDataValue = "[]"}}, true);

    EXPECT_FALSE(Streaks().IsStreakActive());
    EXPECT_EQ(Streaks().GoldenStreak()->StreakCount(), 0);
    const auto stored = Json::Read<std::vector<StreakData>>(QZPlayerPrefs::GetString(PlayerprefKeys::winStreakData));
    // The restored list was empty, yet storage ends up with a blank record for each of the two
    // kinds.
    ASSERT_EQ(stored.size(), 2u);
    // The state is optional, and false means that there is none, which differs from a streak that
    // is Passive.
    EXPECT_FALSE(stored[0].currentState);
    EXPECT_EQ(stored[1].streakCount, 0);
}

TEST_F(WinStreakRules, AWinIsStoredAtOnceSoThatAKillKeepsIt) {
    SetCounts(1, 0);
    // Nothing here saves by hand: SetCounts changes memory alone, so the 2 read after the restart
    // can only come from what the win stored itself.
    Streaks().IncreaseWinStreakCount();
    Step();
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Streaks().ClassicStreak()->StreakCount(), 2);
}

TEST_F(WinStreakRules, TheFirstStepThatAnIntroductionShowsOutlivesAKill) {
    // A blank record has no state, so the calendar check treats the streak as one still to be
    // introduced.
    Streaks().ClassicStreak()->SetData(StreakData(StreakType::Classic));
    Streaks().CheckStreakCalendar();
    ASSERT_EQ(Streaks().ClassicStreak()->State(), SystemState::ReadyToInfo);
    // No win has happened yet. The 1 is the first step that the introduction shows, and it must be
    // stored with the state or it would be gone after the kill.
    ASSERT_EQ(Streaks().ClassicStreak()->StreakCount(), 1);
    Step();
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Streaks().ClassicStreak()->StreakCount(), 1);
}

TEST_F(WinStreakRules, TheBreakerRoundsHalvesToEvenAndNeverDividesByNothing) {
    struct Case {
        int count;
        float factor;
        int lowered;
        int lifted;
    };
    // 3 at 0.5 is 1.5, which rounds to 2 and lifts back to 4. 5 gives 2.5, which also rounds to 2,
    // so lifting does not bring back the 5. 1 gives 0.5, which would round to 0 but is held at 1.
    // Factors of 0 and below leave the count alone both ways.
    for (const Case& rule :
         {Case{3, 0.5f, 2, 4}, Case{5, 0.5f, 2, 4}, Case{1, 0.5f, 1, 2}, Case{4, 0, 4, 4}, Case{4, -1, 4, 4}}) {
        SCOPED_TRACE(testing::Message() << rule.count << " at " << rule.factor);
        const int lowered = WinStreakBreaker::LoweredCount(rule.count, rule.factor);
        EXPECT_EQ(lowered, rule.lowered);
        EXPECT_EQ(WinStreakBreaker::LiftedCount(lowered, rule.factor), rule.lifted);
    }
    // Limits round down where counts round to even: 3 at 0.5 gives 1 here but 2 as a count. The
    // result is held at 1 or more, as 1 at 0.1 shows.
    EXPECT_EQ(WinStreakBreaker::LoweredLimit(3, 0.5f), 1);
    EXPECT_EQ(WinStreakBreaker::LoweredLimit(1, 0.1f), 1);
}

TEST_F(WinStreakRules, TheBreakerTakesTheMostDemandingConditionThatHolds) {
    // The 0.9 ratios stand outside the conditions and apply when none of them holds.
    WinStreakBreakerRemoteData tuning{.limitedUnitRatio = 0.9f, .dynamicUnitRatio = 0.9f};
    tuning.allConditionalRatios = {{.limitedUnitRatio = 0.1f, .dynamicUnitRatio = 0.1f, .isGoldenStreakActive = true},
                                   {.limitedUnitRatio = 0.3f, .dynamicUnitRatio = 0.3f, .minPreLevelBoosterScore = 3}};
    SetCounts(3, 10);
    EXPECT_FLOAT_EQ(tuning.GetRatios().dynamic, 0.1f);
    // One golden step below the full streak, the golden condition fails and the ratio falls back
    // to 0.9.
    SetCounts(3, 9);
    EXPECT_FLOAT_EQ(tuning.GetRatios().dynamic, 0.9f);
    GameEconomy::Instance()->CollectItem(ConsumableItem::Timed(ConsumableItemType::HorizontalRocket, 600),
                                         CurrencyChangeSource::Unknown);
    GameEconomy::Instance()->CollectItem(ConsumableItem::Timed(ConsumableItemType::CrossRocket, 600),
                                         CurrencyChangeSource::Unknown);
    // Golden is still at 9, so the change from 0.9 to 0.3 comes from the entry that asks for a
    // booster score of at least 3.
    EXPECT_FLOAT_EQ(tuning.GetRatios().dynamic, 0.3f) << "a rocket and a cross rocket score 3";
}

TEST_F(WinStreakRules, TheGoldenRingClosesOnlyWhenTheStreakIsFull) {
    EXPECT_FLOAT_EQ(GoldenWinStreakButton::RingValue(0), 0.136f);
    // Nine steps rise from 0.136 to 0.7912, or 0.0728 each. A tenth equal step would end at 0.864,
    // so the full streak has to be set to 1 on its own.
    EXPECT_NEAR(GoldenWinStreakButton::RingValue(9), 0.7912f, 1e-4);
    EXPECT_FLOAT_EQ(GoldenWinStreakButton::RingValue(10), 1);
}

} // namespace

TEST_F(WinStreakRules, EachKindIsIntroducedOnceThePlayerIsPastItsLevel) {
    struct Case {
        int lastSubmitted;
        std::optional<SystemState> classic;
        std::optional<SystemState> golden;
    };
    using enum SystemState;
    // The pairs 22 and 23, and 47 and 48, sit on either side of the two thresholds: the classic
    // streak appears from 23 and the golden one from 48.
    for (const Case& rule : {Case{22, std::nullopt, std::nullopt}, Case{23, ReadyToInfo, std::nullopt},
                             Case{47, ReadyToInfo, std::nullopt}, Case{48, ReadyToInfo, ReadyToInfo}}) {
        SCOPED_TRACE(testing::Message() << "last submitted level " << rule.lastSubmitted);
        // Both records are blanked in each round, since a state left by the round before would
        // hide whether this level introduces the kind.
        Streaks().ClassicStreak()->SetData(StreakData(StreakType::Classic));
        Streaks().GoldenStreak()->SetData(StreakData(StreakType::Golden));
        QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, rule.lastSubmitted);
        Streaks().CheckStreakCalendar();
        EXPECT_EQ(Streaks().ClassicStreak()->State(), rule.classic);
        EXPECT_EQ(Streaks().GoldenStreak()->State(), rule.golden);
        EXPECT_EQ(Streaks().GoldenStreak()->StreakCount(), 0) << "only the classic streak shows a first step";
    }

    Streaks().GoldenStreak()->SetData(StreakData(StreakType::Golden));
    // The loop ended with 48 as the last submitted level, which is past the golden threshold, and
    // this part depends on that.
    Streaks().GoldenStreak()->Data().currentState = Passive;
    Streaks().CheckStreakCalendar();
    EXPECT_EQ(Streaks().GoldenStreak()->State(), Active) << "a passive kind past its level becomes active at once";
    EXPECT_EQ(Streaks().ActiveWinStreaks().front(), Ref<WinStreakBase>(Streaks().GoldenStreak()))
        << "the golden streak leads";
}
