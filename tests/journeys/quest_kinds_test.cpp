/*
 * Binds one quest of each of the thirteen kinds, lets something happen in the game, and compares
 * the scores the quests reach with what should have counted. The quests sit in a vector indexed by
 * the number of their `QuestType`, and the scores leave it as an array in the same order. One
 * fixture raises signals by hand; the other plays real levels by taps and gathers its own tally
 * from the same signals, so that quests and play are measured separately. Quests have to be bound
 * before the play they should hear, and reading them through `ScoresOf` comes last, because it
 * also unbinds them.
 */
#include "driver/race_rules.h"
#include "driver/stage.h"
#include "game/daily/quests/quest_catalog.h"
#include "game/daily/win_streaks/win_streak_base.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/gifts/gift_items.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_item_type.h"
#include "game/event_face/in_game_event_type.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/streak_path/streak_path.h"
#include "game/events/races/quick_race/quick_race.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/unit_identity.h"
#include "support/journey.h"

using InGameEvents::InGameEventEngagementType;
using InGameEvents::InGameEventType;
using Quests::Quest;
using Quests::QuestType;

namespace {

/// Far above anything the table raises, so that no quest completes and stops counting.
constexpr int LARGE_TARGET = 1000;

/// The lucky draw's type, which no other event has.
constexpr auto LUCKY_DRAW = static_cast<InGameEventType>(0);

/// What each kind of quest has counted, in the order of `QuestType`.
using Counts = std::array<int, 13>;

class QuestKinds : public Journey {
protected:
    /// A fresh quest of every kind from the catalog, each bound as a chosen daily quest.
    std::vector<std::shared_ptr<Quest>> BindOneOfEachKind() {
        // Slots start out null, and `ScoresOf` dereferences each of them, so the catalog has to
        // hold at least one quest of every kind.
        std::vector<std::shared_ptr<Quest>> quests(13);
        for (const auto& info : Quests::QuestInfoCatalog::Instance()->dailyQuestCatalog) {
            // A kind numbered 13 or more makes `at` throw here, so a new kind means widening this
            // vector, `Counts` and the expected rows together.
            auto& slot = quests.at(static_cast<std::size_t>(info->quest->questType));
            // The first catalog entry of a kind takes the slot and later ones are passed over.
            // Catalog order therefore decides which variant is tested: the expected values below
            // rely on the pop quest asking for red bubbles and the power-up quest for `PopOne`.
            if (!slot) {
                slot = info->GetQuestByDifficulty(Quests::QuestDifficulty::Easy);
                slot->target = LARGE_TARGET;
                // The callback is empty because the tests read the scores themselves.
                slot->Bind(Quests::QuestControllerType::Daily, [](Quest&) {});
            }
        }
        return quests;
    }

    // Reading ends the binding, so this is called once for a set of quests, after the last signal
    // that should count.
    static Counts ScoresOf(const std::vector<std::shared_ptr<Quest>>& quests) {
        Counts counts{};
        for (std::size_t kind = 0; kind < quests.size(); ++kind) {
            counts[kind] = quests[kind]->score;
            quests[kind]->Unbind();
        }
        return counts;
    }

    /// The scores that the signals of one moment of play leave, once the level is won.
    Counts CountsAfterWin(const std::function<void()>& play) {
        // The order matters: quests bound after `play` would miss its signals, and without the win
        // at the end the scores held back during a level would still read 0. The win moves some
        // counts itself, so callers subtract the result of an empty play.
        const auto quests = BindOneOfEachKind();
        play();
        LevelSignals::OnLevelFinished(true);
        return ScoresOf(quests);
    }
};

/// What a level raised while it was played, seen from outside the quests.
struct Seen {
    int redPops = 0;
    int bombs = 0;
    // Stays 0 when the level is lost.
    int movesLeftAtWin = 0;
    // The change in the purse from before any visit to the draw until the menu is idle again, not
    // the total.
    int gold = 0;
    int pathStars = 0;
    // The streak's length after the level, not a difference; 0 when no golden streak is active.
    int goldenStreak = 0;
};

/// A level played by taps: the bot's moves, a tapped bomb and the hammer, won or lost, and back to the menu.
class QuestKindsInPlay : public QuestKinds {
protected:
    // The defaults describe a plain won level, so a case names just what differs from that.
    struct Play {
        bool tapsABomb = false;
        bool usesTheHammer = false;
        bool wins = true;
        /// Looks into the lucky draw's table before the level.
        bool visitsTheDraw = false;
    };

    // The watchers ask this at the moment of a pop, which leaves out pops raised while the game is
    // in another status.
    static bool IsPlaying() { return GameManager::Instance()->IsGameStatusMatch(GameStatus::Playing); }
    // Null when the path is not among the events, so callers test it before reading a score.
    static Ref<InGameEvents::StreakPath> Path() {
        return InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::StreakPath>();
    }

    /// Plays the player's next level as told, and answers what each kind counted and what the level raised.
    std::pair<Counts, Seen> PlayNextLevel(const Play& play) {
        const auto quests = BindOneOfEachKind();
        // Starting the row at 2 makes a broken row visible. A win goes 2 to 3 and is reported as
        // 1; a loss goes 2 to 0 and is reported as -2. From 0, a loss would look like no change.
        quests[static_cast<std::size_t>(QuestType::BeatLevelsStreakBased)]->SetScore(2);
        auto seen = std::make_shared<Seen>();
        // Identifies the three subscriptions and lives until this method returns. The handlers
        // share ownership of `seen`, so the tally stays valid for as long as any of them exists.
        const auto watcher = std::make_shared<Object>();
        LevelSignals::OnAnyUnitPop.Subscribe(watcher.get(), [seen](const UnitIdentity& unit) {
            seen->redPops += IsPlaying() && unit == UnitIdentity(UnitType::Bubble, UnitColor::Red);
        });
        LevelSignals::OnAnyBoosterPop.Subscribe(watcher.get(), [seen](Ref<Booster> booster) {
            seen->bombs += IsPlaying() && booster->boosterType == BoosterType::Bomb;
        });
        LevelSignals::OnLevelFinished.Subscribe(watcher.get(), [seen](bool won) {
            // Taken inside the signal, as the level finishes, rather than after the panels and the
            // return to the menu.
            seen->movesLeftAtWin = won ? InputManager::Instance()->GetMovesLeft() : 0;
        });
        // Both starting values are read before the draw and the level, so whatever either of them
        // pays is part of the difference.
        const int gold = CurrencySystem::Instance()->GetGoldCount();
        const int stars = Path() ? IStageBasedAdditions::CurrentScore(*Path()) : 0;

        // The visit comes after the quests are bound, since the engagement quest has to hear it.
        if (play.visitsTheDraw) {
            Tap("LuckyDrawButton");
            Tap("LuckyDrawPanel/Enter");
            WaitFor("LuckyDrawTable/Safe/Body/Deck");
            Tap("LuckyDrawTable/Close");
            DismissPopUps();
        }
        EnterLevel();
        WaitUntilPlaying();
        for (int turn = 0; turn < 4; ++turn) {
            PlayTurn();
        }
        if (play.tapsABomb) {
            const Vec2 spot{0, 6};
            Stage::Place("bomb", spot);
            TapWorld(spot);
            WaitSeconds(2);
        }
        if (play.usesTheHammer) {
            // The board has to accept input again after the turns before the hammer can be picked.
            WaitUntilPlaying();
            const Vec2 spot{0, 6};
            // The hammer gets a known red bubble as its target, whatever the turns have left in
            // that cell. The power-up is tapped first and its target second.
            Stage::Place("bubble_red", spot);
            Tap("BottomBar/PopOne");
            TapWorld(spot);
            WaitSeconds(2);
        }
        if (play.wins) {
            WinLevel();
            Tap("SuccessPanel/Continue");
        } else {
            LoseLevel();
            WaitFor("ContinuePanel/Close");
            // One tap may not be enough to get rid of the panel, so it is closed again every half
            // second until it is gone.
            while (IsVisible("ContinuePanel")) {
                Tap("ContinuePanel/Close");
                WaitSeconds(0.5f);
            }
            // The level offers itself again; leaving its panels goes to the menu.
            for (const char* panel : {"PreLevelAdvicePanel/Close", "LevelDetailsPanel/Main/Close"}) {
                Tap(panel);
            }
        }
        DismissPopUps();
        // Gold, stars and the streak are compared with the quests' scores below, so all of them
        // are read after this pause, once rewards have had time to arrive.
        WaitSeconds(3);
        seen->gold = CurrencySystem::Instance()->GetGoldCount() - gold;
        seen->pathStars = Path() ? IStageBasedAdditions::CurrentScore(*Path()) - stars : 0;
        if (const auto streak = WinStreakSystem::Instance()->PrimaryWinStreak();
            WinStreakSystem::Instance()->IsStreakActive() && streak && streak->GetStreakType() == StreakType::Golden) {
            seen->goldenStreak = streak->StreakCount();
        }
        Counts counted = ScoresOf(quests);
        // Takes off the head start given above, leaving the change that this level made.
        counted[static_cast<std::size_t>(QuestType::BeatLevelsStreakBased)] -= 2;
        return {counted, *seen};
    }
};

// Each row raises one signal by hand in a level that stays open, so the rows differ in nothing but
// that signal.
TEST_F(QuestKinds, EachKindCountsItsOwnSignalsAndOnlyThose) {
    StartAtLevel(60);
    EnterLevel();
    WaitUntilPlaying();
    // The booster signal carries a real booster, so one is placed on the board. The bomb's row
    // captures this variable by reference, which holds because both live until the test ends.
    const Ref<Booster> bomb = Stage::Place("bomb", {0, 4}).As<Booster>();
    // What a win counts with nothing before it, which is taken off every row below.
    const Counts winOnly = CountsAfterWin([] {});

    struct Case {
        const char* play;
        std::function<void()> raise;
        // PopUnit, PopBooster, token, win event, engage, power-up, moves left, gold, golden, beat, rank, attempt,
        // streak
        Counts counted;
    };
    // Counts are net of the bare win. The last row shows that beaten levels, first attempts and
    // rows of wins need a start before the win: with it each gains 1 more. The rank column stays 0
    // there, as level 60 is not of the rank asked for.
    const std::vector<Case> cases{
        {"a red bubble pops",
         [] { LevelSignals::OnAnyUnitPop(UnitIdentity(UnitType::Bubble, UnitColor::Red)); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a blue bubble pops",
         [] { LevelSignals::OnAnyUnitPop(UnitIdentity(UnitType::Bubble, UnitColor::Blue)); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a bomb goes off", [&] { LevelSignals::OnAnyBoosterPop(bomb); }, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the hammer is used",
         [] { LevelSignals::OnAnyPowerUpUsed(InventoryItemType::PopOne); },
         {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"another power-up is used",
         [] { LevelSignals::OnAnyPowerUpUsed(InventoryItemType::Shuffle); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the path's stars grow by 5",
         [] { CommonSignals::OnInGameEventScoreIncreased(InGameEventType::StreakPath, 5); },
         {0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a race is won",
         [] { CommonSignals::OnInGameEventEngaged(InGameEventType::QuickRace, InGameEventEngagementType::Win); },
         {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the lucky draw is visited",
         [] { CommonSignals::OnInGameEventEngaged(LUCKY_DRAW, InGameEventEngagementType::Attend); },
         {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"another event is won",
         [] { CommonSignals::OnInGameEventEngaged(InGameEventType::TrophyRace, InGameEventEngagementType::Win); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"100 coins are collected",
         [] {
             // The gold quest adds the amount of the gift, so one signal counts 100 and not 1.
             CommonSignals::OnGiftItemCollected(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 100));
         },
         {0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0}},
        {"a level starts", [] { LevelSignals::OnLevelStarted(); }, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1}},
    };
    for (const Case& test : cases) {
        Counts counted = CountsAfterWin(test.raise);
        for (std::size_t kind = 0; kind < counted.size(); ++kind) {
            // The moves left are the same in both runs because no move is made between them, so
            // that column cancels to 0 in each row.
            counted[kind] -= winOnly[kind];
        }
        EXPECT_EQ(counted, test.counted) << test.play;
    }
    // Without this check, a quest that ignored the moves left would pass too, as 0 minus 0 is also
    // 0.
    EXPECT_GT(winOnly[static_cast<std::size_t>(QuestType::CollectMovesLeft)], 0) << "a win adds the moves left";
}

TEST_F(QuestKinds, HeldBackScoresNeedAWinAndAFailedTryBreaksARow) {
    StartAtLevel(60);
    EnterLevel();
    WaitUntilPlaying();
    const auto quests = BindOneOfEachKind();
    const auto& pop = quests[static_cast<std::size_t>(QuestType::PopUnit)];
    const auto& row = quests[static_cast<std::size_t>(QuestType::BeatLevelsStreakBased)];
    // A row of two to lose; at 0 the check after the failed try would prove nothing.
    row->SetScore(2);

    LevelSignals::OnAnyUnitPop(UnitIdentity(UnitType::Bubble, UnitColor::Red));
    LevelSignals::OnLevelFinished(false);
    EXPECT_EQ(pop->score, 0) << "a lost level adds nothing";
    LevelSignals::OnLevelTryCountChanged(1);
    EXPECT_EQ(row->score, 0);
    LevelSignals::OnLevelFinished(true);
    EXPECT_EQ(pop->score, 1) << "the pop was kept for a continued level";
    // Called for its unbinding; the scores it returns are not needed.
    ScoresOf(quests);
}

/// The same table, but every signal comes from a level that is tapped through, and what each kind counted is set
/// against what the level showed.
TEST_F(QuestKindsInPlay, EachKindCountsWhatALevelPlayedByTapsRaisesAndOnlyThat) {
    struct Case {
        const char* play;
        int level;
        Play how;
        std::optional<InGameEventType> event;
    };
    const std::vector<Case> cases{
        {"a Normal level won, with a bomb tapped", 63, {.tapsABomb = true}},
        {"a Hard level won with the hammer", 64, {.usesTheHammer = true}},
        {"a Normal level lost", 63, {.tapsABomb = true, .wins = false}},
        {"a level won while the path runs", 63, {}, InGameEventType::StreakPath},
        {"the lucky draw visited, then a level won", 63, {.visitsTheDraw = true}, LUCKY_DRAW},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.play);
        StartAtLevel(test.level);
        // The event has to run before the level is played, because the path's stars are first read
        // at the start of `PlayNextLevel`.
        if (test.event) {
            PutEventOn(*test.event);
        }
        DismissPopUps();
        const auto [counted, seen] = PlayNextLevel(test.how);
        const int won = test.how.wins ? 1 : 0;
        // Listed in the order of `QuestType`. Pops and bombs are multiplied by `won`, since a lost
        // level drops them: 7 red pops are expected as 7 after a win and 0 after a loss. Stars,
        // gold and the golden streak are taken as seen, whatever the result. The rank entry counts
        // just for level 64, the Hard one.
        const Counts expected{won * seen.redPops,
                              won * seen.bombs,
                              seen.pathStars,
                              0,
                              test.how.visitsTheDraw ? 1 : 0,
                              test.how.usesTheHammer ? 1 : 0,
                              seen.movesLeftAtWin,
                              seen.gold,
                              seen.goldenStreak,
                              won,
                              test.level == 64 ? won : 0,
                              won,
                              test.how.wins ? 1 : -2};
        EXPECT_EQ(counted, expected);
        // These checks keep the comparison above from passing on zeros alone, which would happen
        // if the play had raised nothing.
        EXPECT_GT(seen.redPops, 0) << "the bot's taps popped red bubbles";
        if (test.how.tapsABomb) {
            EXPECT_GT(seen.bombs, 0);
        }
        if (test.how.wins) {
            EXPECT_GT(seen.movesLeftAtWin, 0);
            EXPECT_GT(seen.gold, 0) << "a win pays gold";
        }
        // An empty optional equals no event type, so cases without an event skip this.
        if (test.event == InGameEventType::StreakPath) {
            EXPECT_GT(seen.pathStars, 0);
        }
    }
}

} // namespace

namespace {

/// A quick race, joined through its panel and played by won levels, counts for the race quest only once it is won.
TEST_F(QuestKindsInPlay, AQuickRaceWonCountsForTheRaceQuestWhenItEnds) {
    Launch({.level = 27, .prepare = [] { RunEventAlone(InGameEventType::QuickRace, 24); }});
    DismissPopUps();
    // Looks the race up on each call, so the checks after the wins and the hour away read its
    // present state.
    const auto race = [] {
        return InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::QuickRace>();
    };
    if (race()->eventState == InGameEvents::InGameEventState::Passive) {
        // The first run waits for its introduction, which comes at the visit after a win.
        WinAndReturnToMenu();
    }
    ASSERT_EQ(race()->eventState, InGameEvents::InGameEventState::Active);
    // Bound after the possible extra win above, so that the six wins below are the only ones
    // counted.
    const auto quests = BindOneOfEachKind();
    const auto& raceWins = quests[static_cast<std::size_t>(QuestType::WinInGameEvent)];
    Tap("QuickRaceButton");
    Tap("QuickRacePanel/Start");
    WaitFor("TapToClaim");
    WaitSeconds(1);
    TapAt({576, 1024});
    WaitFor("QuickRacePage/Rows/Row5");
    Tap("QuickRacePage/Close");
    for (int level = 0; level < 6; ++level) {
        WinAndReturnToMenu();
    }
    EXPECT_EQ(raceWins->score, 0) << "a race counts once it ends";
    // The hour away carries the race past its end. The score is checked on both sides of it: 0
    // before, 1 after.
    Minimise(TimeSpan::FromHours(1));
    DismissPopUps();
    // Places count from 0, so 0 is the lead.
    ASSERT_EQ(race()->PlayerPlace(), 0) << "six wins in a row lead the race";
    const Counts counted = ScoresOf(quests);
    EXPECT_EQ(counted[static_cast<std::size_t>(QuestType::WinInGameEvent)], 1);
    // Winning the race does not count as the visit that the engagement quest asks for.
    EXPECT_EQ(counted[static_cast<std::size_t>(QuestType::EngageInGameEvent)], 0);
    EXPECT_EQ(counted[static_cast<std::size_t>(QuestType::BeatLevels)], 6);
}

/// The golden booster quest follows the golden streak that won levels build, and falls with it.
TEST_F(QuestKindsInPlay, TheGoldenBoosterQuestFollowsTheGoldenStreakOfWonLevels) {
    Launch({.level = 48, .prepare = RunNoRemoteEvents});
    DismissPopUps();
    const auto quests = BindOneOfEachKind();
    const auto& golden = quests[static_cast<std::size_t>(QuestType::ReachGoldenBooster)];
    // Gives 0 both when there is no golden streak and when streaks are not active, so a lost
    // streak can be compared as a plain number.
    const auto goldenCount = [] {
        const auto streak = WinStreakSystem::Instance()->GoldenStreak();
        return streak && WinStreakSystem::Instance()->IsStreakActive() ? streak->StreakCount() : 0;
    };
    for (int win = 0; win < 5; ++win) {
        WinAndReturnToMenu();
    }
    // Stops the test here if no streak was built, since the quest would then match it at 0 and the
    // later fall could not be seen.
    ASSERT_GT(goldenCount(), 1) << "the golden streak has begun";
    EXPECT_EQ(golden->score, goldenCount());
    EnterLevel();
    LoseLevel();
    WaitFor("ContinuePanel/Close");
    while (IsVisible("ContinuePanel")) {
        Tap("ContinuePanel/Close");
        WaitSeconds(0.5f);
    }
    EXPECT_EQ(goldenCount(), 0);
    EXPECT_EQ(golden->score, 0) << "the streak is lost, and the quest with it";
    const Counts counted = ScoresOf(quests);
    // The sixth level was lost, so the five wins stand: losing the streak takes nothing from the
    // levels already beaten.
    EXPECT_EQ(counted[static_cast<std::size_t>(QuestType::BeatLevels)], 5);
}

} // namespace
