/*
 * Checks how mini-games unlock, are offered, pay and survive in storage. The system works out the
 * player's position from the number of levels played, moves it on after a win or a skip, and fills
 * a stage bar with the tokens of each win. Most tests start the app, replace the stored record
 * with a new one for a chosen number of levels, and then call the system directly as a game would.
 * They share one system instance and one store, so the order of save, reset and initialize decides
 * what each test sees.
 */
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/minigames/mini_game_system.h"
#include "support/journey.h"

using namespace MiniGames;

namespace {

class MiniGameRules : public Journey {
protected:
    static MiniGameSystem& System() { return *MiniGameSystem::Instance(); }
    // Sets only the player's progress; the mini-game record stays as it is. The bonus index is
    // cleared so that it adds nothing to the count.
    static void SetPlayedLevels(int count) {
        UserDataController::Instance()->shownLevelIndex = count;
        UserDataController::Instance()->bonusLevelIndex = 0;
    }
    /// A record made afresh for a player with so many levels.
    static void Fresh(int playedLevels) {
        SetPlayedLevels(playedLevels);
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::miniGameSystemData);
        System().Reset();
        System().Initialize();
    }
};

// The shipped conditions are 12, 8 and then 10 levels for every later game.
TEST_F(MiniGameRules, PositionsAndUnlocksFollowTheLevelsPlayed) {
    StartAtLevel(40);
    DismissPopUps();
    struct Case {
        int played, position, unlockedAt, required;
        MiniGames::Type game = MiniGames::Type::PullThePin;
    };
    // A position moves on once the levels played go past its condition, not when they reach it. At
    // 12 the first game is open with 0 levels to wait; at 13 the player is at position 1, counted
    // from 12, and needs 12 + 8 - 13 = 7 more. Position 2 counts from 20, so at 21 it needs 20 +
    // 10 - 21 = 9.
    for (const Case c : {Case{0, 0, 0, 12},
                         {11, 0, 0, 1},
                         {12, 0, 0, 0},
                         {13, 1, 12, 7},
                         {20, 1, 12, 0},
                         {21, 2, 20, 9, Type::Match3},
                         {31, 3, 30, 9}}) {
        Fresh(c.played);
        SCOPED_TRACE(c.played);
        EXPECT_EQ(System().GameIndex(), c.position);
        EXPECT_EQ(System().Data().unlockedLevelIndex, c.unlockedAt);
        EXPECT_EQ(System().RequiredLevelCountForCurrentGame(), c.required);
        EXPECT_EQ(System().CurrentGameType(), c.game);
    }
}

TEST_F(MiniGameRules, TheOfferComesOnUnlockAndAfterLaterWaitsTenLevelsAndNotBeforeThirtyThree) {
    StartAtLevel(40);
    DismissPopUps();
    Fresh(11);
    EXPECT_FALSE(System().IsReadyToShowPanel()) << "still locked";
    // The record made at 11 levels is kept, so the offer follows the player's progress without a
    // new Initialize.
    SetPlayedLevels(12);
    EXPECT_TRUE(System().IsReadyToShowPanel());
    System().SetLastDisplayedLevelForPanel();
    System().IncreasePanelSkipCount();
    // The offer was last shown at 12, so the wait of ten levels is over at 22, yet it stays away
    // until 33 because both conditions have to hold.
    for (const auto& [played, ready] : {std::pair{21, false}, {22, false}, {32, false}, {33, true}}) {
        SetPlayedLevels(played);
        EXPECT_EQ(System().IsReadyToShowPanel(), ready) << played;
    }
    System().SetLastDisplayedLevelForPanel();
    System().IncreasePanelSkipCount();
    // 60 is well past both limits, so only the second skip can be holding the offer back.
    SetPlayedLevels(60);
    EXPECT_FALSE(System().IsReadyToShowPanel()) << "put off twice";
    // Starting a game clears the skips, so an earlier refusal does not count against later offers.
    System().OnGameStart();
    EXPECT_EQ(System().PanelSkipCount(), 0);
}

TEST_F(MiniGameRules, AWinFillsTheBarAndItsCollectionMovesOnOnce) {
    StartAtLevel(40);
    DismissPopUps();
    Fresh(12);
    System().OnGameStart();
    System().OnGameWin(0, 40);
    EXPECT_TRUE(System().IsReadyToCollectReward());
    EXPECT_EQ(System().GameIndex(), 0) << "the won card stays until it is collected";
    EXPECT_EQ(System().Stage().currentScore, 3);
    EXPECT_TRUE(System().Data().IsLevelPlayedOut(Type::PullThePin, 0));

    // Collecting comes before UpdateData, which moves on to the next game. The next one counts
    // from the 12 levels played, so all 8 of its levels are still to come.
    System().CollectCurrentGameReward();
    System().UpdateData();
    EXPECT_FALSE(System().IsReadyToCollectReward());
    EXPECT_EQ(System().GameIndex(), 1);
    EXPECT_EQ(System().RequiredLevelCountForCurrentGame(), 8);
    EXPECT_EQ(System().CurrentGame()->gameState, GameState::ReadyToPlay);

    // 9 of 9 on the third win: the stage is paid and the next starts at 0.
    for (int level = 1; level <= 2; ++level) {
        System().OnGameWin(level, 40);
        System().UpdateData();
    }
    // Each win brings 3 tokens and the first bar holds 9. The three wins fill it exactly, so
    // nothing is left over for the next bar of 12.
    EXPECT_EQ(System().Stage().currentStage, 1);
    EXPECT_EQ(System().Stage().currentScore, 0);
    EXPECT_EQ(System().Stage().targetScore, 12);
}

TEST_F(MiniGameRules, ASkipPaysNothingAndCountsTheNextGameFromNow) {
    StartAtLevel(40);
    DismissPopUps();
    Fresh(12);
    // A skip moves the position at once, with no collecting and no UpdateData.
    System().OnGameSkip(0);
    EXPECT_EQ(System().GameIndex(), 1);
    EXPECT_EQ(System().Stage().currentScore, 0);
    EXPECT_EQ(System().RequiredLevelCountForCurrentGame(), 8);
}

TEST_F(MiniGameRules, TheRecordSurvivesARestartAndAGameCutShortCountsATry) {
    StartAtLevel(40);
    DismissPopUps();
    Fresh(12);
    // The game is saved after it has started and before it has ended. On the next start it is
    // ready to play again, and the broken attempt counts as one try, as the player did begin it.
    System().OnGameStart();
    System().SaveData();
    Step();
    KillAndRestart();
    DismissPopUps();
    ASSERT_TRUE(System().IsInitialized());
    EXPECT_EQ(System().CurrentGame()->gameState, GameState::ReadyToPlay);
    EXPECT_EQ(System().CurrentGame()->tryCount, 1);
    EXPECT_TRUE(System().CurrentGame()->seenAsUnlockedInTab);
}

TEST_F(MiniGameRules, ACatalogEntryMakesAGameOfItsKindAndThemeThatStorageKeepsOnlyAsTheCommonRecord) {
    StartAtLevel(40);
    DismissPopUps();
    // Position 1 is the coal pull-the-pin, position 5 the saw in the mine.
    Fresh(13);
    const auto* coal = dynamic_cast<const PullThePinGame*>(System().CurrentGame());
    ASSERT_NE(coal, nullptr);
    EXPECT_EQ(coal->theme, PullThePin::Theme::Coal);
    EXPECT_NE(System().GetSerializedData().find(R"("theme":2)"), std::string::npos) << "the theme is written";

    System().SaveData();
    System().Reset();
    System().Initialize();
    const MiniGame* readBack = System().CurrentGame();
    // typeid asks for the exact class. A dynamic_cast to MiniGame would succeed for a themed game
    // too and prove nothing.
    EXPECT_EQ(typeid(*readBack), typeid(MiniGame)) << "a stored theme is not read back";
    EXPECT_FALSE(readBack->IsSameGame(*coal));

    // The conditions add up to 12, 20, 30, 40 and 50, so 51 levels lead to position 5. Fresh has
    // deleted the record, so the game comes from the catalog again, with its own class and theme.
    Fresh(51);
    const auto* saw = dynamic_cast<const Match3Game*>(System().CurrentGame());
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->theme, Match3::Theme::Saw);

    struct Case {
        std::shared_ptr<MiniGame> a, b;
        bool same;
    };
    const auto match3 = [](Match3::Theme theme) {
        auto game = std::make_shared<Match3Game>();
        game->theme = theme;
        return game;
    };
    const auto pins = [](PullThePin::Theme theme) {
        auto game = std::make_shared<PullThePinGame>();
        game->theme = theme;
        return game;
    };
    // Two games are the same when both their kind and their theme match. Equal themes of different
    // kinds do not count, and a plain MiniGame matches nothing, not even another plain one. Both
    // directions are checked because each side runs the comparison of its own class.
    for (const Case& c : {Case{match3(Match3::Theme::Fire), match3(Match3::Theme::Fire), true},
                          Case{match3(Match3::Theme::Fire), match3(Match3::Theme::Saw), false},
                          Case{pins(PullThePin::Theme::Coin), pins(PullThePin::Theme::Coin), true},
                          Case{match3(Match3::Theme::None), pins(PullThePin::Theme::None), false},
                          Case{std::make_shared<MiniGame>(), std::make_shared<MiniGame>(), false}}) {
        EXPECT_EQ(c.a->IsSameGame(*c.b), c.same);
        EXPECT_EQ(c.b->IsSameGame(*c.a), c.same);
    }
}

TEST_F(MiniGameRules, AProgressThatWentBackPlacesThePlayerAnewAndDropsTheGame) {
    StartAtLevel(40);
    DismissPopUps();
    Fresh(31);
    ASSERT_EQ(System().GameIndex(), 3);
    System().OnGameStart();
    System().SaveData();
    // The saved record was unlocked at level 30, which a player with 13 levels cannot have
    // reached. Initialize therefore drops it and places the player by the levels, as it would a
    // new one.
    SetPlayedLevels(13);
    System().Reset();
    System().Initialize();
    EXPECT_EQ(System().GameIndex(), 1);
    EXPECT_EQ(System().Data().unlockedLevelIndex, 12);
    EXPECT_EQ(System().CurrentGame()->gameState, GameState::ReadyToPlay);
    EXPECT_EQ(System().CurrentGame()->tryCount, 0) << "a game of its own, not the one cut short";
}

TEST_F(MiniGameRules, AFullBarTakesNoMoreTokensAndOnlyAFirstUntriedGameOfItsKindIsTaught) {
    StartAtLevel(40);
    DismissPopUps();
    Fresh(12);
    EXPECT_TRUE(System().IsReadyToShowTutorial());
    System().OnGameStart();
    System().OnGameFail(0, 0.5f);
    EXPECT_FALSE(System().IsReadyToShowTutorial()) << "tried once";

    // The bar is filled by hand, so the win below would go over the target by its tokens; they are
    // lost instead.
    System().Stage().currentScore = System().Stage().targetScore;
    System().OnGameWin(0, 40);
    EXPECT_EQ(System().Stage().currentScore, System().Stage().targetScore);
    System().UpdateData();
    EXPECT_EQ(System().Stage().currentStage, 1);
    // The game now at position 1 has not been tried, so it is the earlier win of the same kind
    // that rules the lesson out.
    EXPECT_FALSE(System().IsReadyToShowTutorial()) << "a pull-the-pin game was won before";
}

TEST_F(MiniGameRules, AnUnreadableRecordStartsAfresh) {
    StartAtLevel(40);
    DismissPopUps();
    // The broken text is stored before Reset, so Initialize is what meets it. It must neither fail
    // nor stay uninitialized, and it places the player as if nothing had been stored.
    QZPlayerPrefs::SetString(PlayerprefKeys::miniGameSystemData, "{not a record");
    SetPlayedLevels(12);
    System().Reset();
    EXPECT_EQ(System().GetSerializedData(), "") << "no record, nothing to upload";
    System().Initialize();
    EXPECT_TRUE(System().IsInitialized());
    EXPECT_EQ(System().GameIndex(), 0);
    EXPECT_EQ(System().RequiredLevelCountForCurrentGame(), 0);
}

// A level is recorded once even when it is played again, and clearing keeps level 0. A kind that
// was never played has no list at all, so callers get a null pointer and not an empty list.
TEST_F(MiniGameRules, PlayedLevelsKeepTheFirstLessonWhenCleared) {
    MiniGamesData data;
    data.AddToPlayedLevels(Type::PullThePin, 0);
    data.AddToPlayedLevels(Type::PullThePin, 2);
    data.AddToPlayedLevels(Type::PullThePin, 2);
    EXPECT_EQ(*data.GetPlayedLevels(Type::PullThePin), (std::vector{0, 2}));
    data.ClearPlayedLevels(Type::PullThePin);
    EXPECT_EQ(*data.GetPlayedLevels(Type::PullThePin), (std::vector{0}));
    EXPECT_EQ(data.GetPlayedLevels(Type::Match3), nullptr);
}

TEST_F(MiniGameRules, PositionsPastTheEndRepeatTheLastEntries) {
    // 5 stages repeating the last 2: 0 1 2 3 4 3 4 3
    const std::vector expected{0, 1, 2, 3, 4, 3, 4, 3};
    // Up to position 4 the index is the position itself. Past that it circles through the last
    // two: 5 gives 3, 6 gives 4, and 7 gives 3 again.
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        EXPECT_EQ(RepeatingIndex(i, 5, 2), expected[i]) << i;
    }
}

} // namespace
