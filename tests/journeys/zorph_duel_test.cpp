/*
 * Plays the bomb duel through the game's own buttons and checks its labels, event state, payments
 * and saved data. A duel goes from ReadyToStart through Searching and Active to Finished, and a
 * claim or a shown loss brings it back to ReadyToStart. The fixtures launch a player at level 21
 * and offer helpers that carry the duel to a given point, while waits, time in the background and
 * restarts move the clock. Tests of finer rules, such as ties, ranks and countdowns, set the
 * fields of the event or of a racer directly.
 */
#include "driver/stage.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/paths.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel_panel.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/unit.h"
#include "game/menu/menu_controller.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/models/user_data_models.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/startup/time_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

/// A player at level 21, where the duel runs, who has chosen a name.
class Duel : public Journey {
protected:
    void SetUp() override { LaunchNamed("Zed"); }

    // The name and the flag that it was chosen are stored before the game starts. Without them the
    // first tap on Start leads to the name panel instead of the search, as NamelessDuel shows.
    void LaunchNamed(const std::string& nickname) {
        Launch({.level = 21, .prepare = [nickname] {
                    LocalData::SetNickName(nickname);
                    QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
                }});
        DismissPopUps();
    }

    // Looked up at each call, so that after a KillAndRestart a test reads the event of the new run
    // and not one held from before.
    static Ref<ZorphDuel> Event() { return InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>(); }

    /// From the menu button through the search; the panel is left open.
    void StartDuel() {
        Tap("ZorphDuelButton");
        EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Start");
        Tap("ZorphDuelPanel/Action");
        EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Searching...");
        EXPECT_EQ(Event()->duelState, DuelState::Searching);
        // Outlasts the search, which has no button to hurry it.
        WaitSeconds(5);
        ASSERT_EQ(Event()->duelState, DuelState::Active);
        EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Play");
    }

    /// A duel that the opponent wins while the player is away, scoring nothing; back on the menu.
    void LoseADuelWhileAway() {
        StartDuel();
        Tap("ZorphDuelPanel/Close");
        WaitUntilGone("ZorphDuelPanel");
        // Longer than the half hour to which a duel's length is capped, so the duel is over on
        // return.
        Minimise(TimeSpan::FromMinutes(45));
        DismissPopUps();
        // A failed ASSERT leaves just this helper, not the test that called it. That is why
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE. The line after this one also proves
        // that the opponent scored, since a tie at 0 to 0 would count as the player's win.
        ASSERT_EQ(Event()->duelState, DuelState::Finished);
        ASSERT_FALSE(Event()->IsReadyToClaimDuelReward());
    }

    /// A bomb among bubbles, tapped in a level that is playing. Returns the bubbles that it popped, and what showed
    /// over the bomb, if the points did.
    int BlowUpABomb(std::string* shown = nullptr) {
        WaitUntilPlaying();
        // With the level's own pieces gone, the blast can reach nothing but the four bubbles
        // placed here, so their count is the whole score.
        Stage::Clear();
        const auto bubbles = Stage::PlaceRow("kkkk", {-2, 0});
        // The row begins at -2, so with a step of one its middle lies at -0.5, and the bomb sits
        // right above it.
        const Ref<Unit> bomb = Stage::Place("bomb", {-0.5f, 1});
        TapWorld(bomb->node->Position());
        // A popped bubble may show up as an empty reference or as a node that is switched off, and
        // both count.
        const auto isGone = [](const Ref<Unit>& bubble) { return !bubble || !bubble->node->IsActiveInHierarchy(); };
        // Marks the start of the blast, not its end: the first bubble to go is enough here, and
        // the count waits until the rest have had time to follow.
        WaitUntilTrue("the blast", [&] { return std::ranges::any_of(bubbles, isGone); });
        // The points float over the bomb for a moment, so the screen is captured as soon as a plus
        // sign appears, before the longer wait below.
        if (shown) {
            WaitUntilTrue("the points", [this] { return ShowsText("+"); });
            *shown = Tree();
        }
        WaitSeconds(1.5f);
        return static_cast<int>(std::ranges::count_if(bubbles, isGone));
    }

    /// Returns the bubbles that the bomb popped, back on the menu.
    int StartADuelAndWinALevelWithABomb() {
        // The duel has to be active before the level is entered, or the bomb's points would belong
        // to no duel.
        StartDuel();
        Tap("ZorphDuelPanel/Close");
        EnterLevel();
        const int popped = BlowUpABomb();
        // The points are credited to the duel at the win. A level that is lost instead leaves the
        // score as it was, as ALostLevelScoresNothing checks.
        WinLevel();
        Tap("SuccessPanel/Continue");
        DismissPopUps();
        return popped;
    }
};

TEST_F(Duel, AFreeDuelIsFoundAndBombsInAWonLevelScore) {
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    StartDuel();
    // Unchanged gold shows that this first duel cost nothing.
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold);
    EXPECT_FALSE(Event()->opponent.nickname.empty());
    EXPECT_NE(Event()->opponent.avatar, 0);
    // A player with no duels behind them gets the rank that goes with their level, which the first
    // row of the table in EachOpponentIsAStepEasierAfterALossAndHarderAfterAWin also expects.
    EXPECT_EQ(Event()->opponent.rank, DuelRacerRank::VeryHard);
    Tap("ZorphDuelPanel/Close");

    Tap("PlayButton");
    EXPECT_EQ(TextOf("ZorphDuelBar/Fields/Score/Bars/PlayerScore"), "0");
    Tap("LevelDetailsPanel/Play");
    // This level brings a new block, whose guide comes first.
    Tap("GuideFullScreenPanel");
    WaitFor("ZorphDuelLabels/Player");
    EXPECT_EQ(TextOf("ZorphDuelLabels/Player/Name"), "Zed");
    // The label cuts a long name to eight characters and a dot: a name of twelve letters shows its
    // first eight and then the dot.
    EXPECT_EQ(TextOf("ZorphDuelLabels/Opponent/Name"),
              Event()->opponent.nickname.substr(0, 8) + (Event()->opponent.nickname.size() > 9 ? "." : ""));
    std::string shown;
    const int popped = BlowUpABomb(&shown);
    ASSERT_GT(popped, 0);
    // The quotes around the text make the match exact: with four bubbles popped, "+4" is found but
    // "+40" would not be.
    EXPECT_THAT(shown, testing::HasSubstr("\"+" + std::to_string(popped) + "\""));
    // Until the level is won, the points are held by the event system and not yet by the player's
    // score in the duel.
    EXPECT_EQ(InGameEventSystem::Instance()->GetCachedInGameEventItemCount(Event()), popped);
    EXPECT_FALSE(IsVisible("ZorphDuelLabels/Player"));

    WinLevel();
    EXPECT_EQ(Event()->currentPlayer.score, popped);
    WaitFor("ZorphDuelBar");
}

TEST_F(Duel, TheVersusIntroPlaysOnlyDuringADuelAndLeavesItsLabelsWhereTheyBegan) {
    EnterLevel();
    // Looks at each frame on the way to Playing, because labels that flashed up briefly would be
    // gone by the time the level plays. The limit of 600 frames keeps the loop from running for
    // ever if Playing does not come.
    for (int frame = 0; frame < 600 && !GameManager::Instance()->IsGameStatusMatch(GameStatus::Playing); ++frame) {
        ASSERT_FALSE(IsVisible("ZorphDuelLabels/Player")) << "no duel yet";
        Step();
    }
    LoseLevel();
    WaitFor("ContinuePanel");
    LeaveTheLevel();

    StartDuel();
    Tap("ZorphDuelPanel/Close");
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    Tap("GuideFullScreenPanel");
    // The position is read as soon as the label appears, which is the nearest the test can get to
    // the start of its slide.
    const Ref<Node> player = WaitFor("ZorphDuelLabels/Player");
    const Vec2 start = player->LocalPosition();
    // The intro has a game status of its own, so the level does not count as playing until the
    // labels are done.
    EXPECT_TRUE(GameManager::Instance()->IsGameStatusMatch(GameStatus::ZorphDuelLabelAnimationPlaying));
    WaitUntilPlaying();
    EXPECT_FALSE(GameManager::Instance()->IsGameStatusMatch(GameStatus::ZorphDuelLabelAnimationPlaying));
    EXPECT_FALSE(player->IsActiveSelf());
    // The label may have moved a little before its position was read, hence the wide tolerance. A
    // label left at the far end of its slide would make the next intro begin in the wrong place.
    EXPECT_NEAR(player->LocalPosition().x, start.x, 30) << "back at the start of its slide";
}

/// The same player with a name of two words, longer than the duel shows.
class LongNamedDuel : public Duel {
protected:
    // Calls LaunchNamed and not Duel::SetUp, which would launch the game once already under the
    // other name.
    void SetUp() override { LaunchNamed("Twinkly Bubbles"); }
};

// The first eight characters of "Twinkly Bubbles" are "Twinkly" and the space after it. That space
// has to be dropped before the dot is added, which gives "Twinkly." and not "Twinkly .".
TEST_F(LongNamedDuel, ANameCutAfterItsFirstWordEndsInTheDotWithNoSpaceBeforeIt) {
    StartDuel();
    Tap("ZorphDuelPanel/Close");
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    Tap("GuideFullScreenPanel");
    WaitFor("ZorphDuelLabels/Player");
    EXPECT_EQ(TextOf("ZorphDuelLabels/Player/Name"), "Twinkly.");
}

TEST_F(Duel, ALostLevelScoresNothing) {
    StartDuel();
    Tap("ZorphDuelPanel/Close");
    EnterLevel();
    // Some bubbles must have popped, or the zero below would prove nothing about the lost level.
    ASSERT_GT(BlowUpABomb(), 0);
    LoseLevel();
    EXPECT_EQ(Event()->currentPlayer.score, 0);
}

/// The same player, with a duel that the server makes so short that a level or two fills it.
class ShortDuel : public Duel {
protected:
    // Bounded on both sides. The level has to end before the duel does, and the opponent must not
    // have scored yet: ARecordOutsideADuelStillScoresOnItsCountdown expects a VeryHard racer's
    // first countdown to be 30 seconds at the least, so 29 ends just short of it.
    static constexpr int DUEL_SECONDS = 29;

    void SetUp() override {
        // Launches by itself instead of through LaunchNamed, because the configuration also has to
        // be on disk before the game starts.
        Launch({.level = 21, .prepare = [] {
                    LocalData::SetNickName("Zed");
                    QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
                    // The file maps names to texts that are JSON themselves, so the inner object
                    // is written as a string. The doubled braces are how fmt prints single ones,
                    // which yields {"duelDuration": 29}.
                    Files::Write(Paths::Data() / "remote_config.json",
                                 Json::Write(std::map<std::string, std::string>{
                                     {"ZorphDuelRemoteData", fmt::format(R"({{"duelDuration": {}}})", DUEL_SECONDS)}}));
                }});
        DismissPopUps();
    }

    /// Wins a level in which a bomb went off, and waits on the menu for the duel's end.
    int WinWithABombAndWaitForTheEnd() {
        const int popped = StartADuelAndWinALevelWithABomb();
        // Tells a level that took too long apart from a real failure: points that arrive as the
        // duel runs out are not credited, and the tests that build on this would fail for the
        // wrong reason.
        EXPECT_EQ(Event()->duelState, DuelState::Active) << "the level ends before the duel";
        WaitUntilTrue("the duel's end", [] { return Event()->duelState == DuelState::Finished; });
        return popped;
    }
};

// Follows a won duel to its claim, looks at what was paid, and then kills the game to see that the
// payment was saved and is not made a second time.
TEST_F(ShortDuel, WhenTheTimeIsUpAWonDuelShowsResultAndItsClaimPaysOnce) {
    const int popped = WinWithABombAndWaitForTheEnd();
    ASSERT_GT(popped, 0);
    EXPECT_EQ(Event()->currentPlayer.score, popped);
    EXPECT_EQ(Event()->opponent.score, 0) << "too short for the opponent's first points";
    EXPECT_TRUE(IsVisible("ZorphDuelButton/Claim"));

    const int gold = CurrencySystem::Instance()->GetGoldCount();
    // This reference serves up to the restart further down. What is checked after the restart goes
    // through Instance() anew.
    const auto& inventory = *InventorySystem::Instance();
    const int shuffles = inventory.GetInventoryItemCount(InventoryItemType::Shuffle);
    Tap("ZorphDuelButton");
    EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Claim");
    EXPECT_EQ(TextOf("ZorphDuelPanel/Timer"), "Result");
    // A win has no cross on its panel, so the way out leads through the claim. A loss does have
    // one.
    EXPECT_FALSE(IsVisible("ZorphDuelPanel/Close"));
    Tap("ZorphDuelPanel/Action");
    WaitSeconds(1);
    // The gifts are still on the screen at this point, and putting them away completes the claim
    // before the amounts are read.
    DismissPopUps();
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 100);
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::Shuffle), shuffles + 1);
    // The bomb is given as time and not as a number of pieces: 600 seconds, some of which have
    // already run off during the waits.
    EXPECT_NEAR(inventory.GetInventoryItemTimer(InventoryItemType::Bomb), 600, 5);
    EXPECT_EQ(Event()->duelState, DuelState::ReadyToStart);
    // One entry and no more: the result is recorded when the duel ends, and the claim must not add
    // it again.
    EXPECT_THAT(Event()->previousDuelResults, testing::ElementsAre(ZorphDuel::DuelResult::Win));

    // In the same visit, the panel offers the next duel and may be closed again.
    Tap("ZorphDuelButton");
    EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Start");
    EXPECT_TRUE(CanPress("ZorphDuelPanel/Close"));
    Tap("ZorphDuelPanel/Close");
    WaitUntilGone("ZorphDuelPanel");

    KillAndRestart();
    DismissPopUps();
    // The same total as before the kill: neither lost with the unsaved part of the visit nor paid
    // twice.
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 100);
    EXPECT_EQ(Event()->duelState, DuelState::ReadyToStart);
    EXPECT_NE(TextOf("ZorphDuelButton/Timer/Time"), "Result");
}

// A won duel of an event that is over is paid at the tap on its gifts, which ends the event: a game killed before that
// tap still owes them, and one killed after it owes nothing more.
TEST_F(ShortDuel, AWonDuelOfAnEventThatIsOverIsPaidOnceWhereverAKillComes) {
    ASSERT_GT(WinWithABombAndWaitForTheEnd(), 0);
    Event()->CompleteEvent();
    Minimise(TimeSpan::FromSeconds(1));
    // The order matters. The first pass is killed before the tap and leaves the reward owed, so
    // the second can still claim it. The other way round, nothing would be left to claim.
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "killed as the gifts fly" : "killed on the screen that shows the gifts");
        DismissPopUps();
        ASSERT_TRUE(Event()->IsReadyToClaimDuelReward());
        const int gold = CurrencySystem::Instance()->GetGoldCount();
        Tap("ZorphDuelButton");
        Tap("ZorphDuelPanel/Action");
        WaitSeconds(1);
        if (tapped) {
            TapAt({576, 1024});
            WaitSeconds(0.2f);
            // The gold is there a fifth of a second after the tap, so it is granted with the tap
            // and does not wait for the gifts to land.
            ASSERT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 100);
        }
        KillAndRestart();
        WaitForScene("Menu");
        WaitSeconds(3);
        // The state is asked first because a score of 0 to 0 counts as the player's win, so an
        // event that is over could look claimable by its scores alone. The reward has to be owed
        // exactly when the tap did not happen.
        EXPECT_EQ(Event()->eventState != InGameEventState::Passive && Event()->IsReadyToClaimDuelReward(), !tapped);
        EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + (tapped ? 100 : 0));
    }
}

// The result is kept from the moment it is decided: a game killed then, and started again once the opponent would
// have gone on scoring, still owes the win.
TEST_F(ShortDuel, AWonDuelIsStillWonAfterAKillThatFollowsItsEnd) {
    const int popped = WinWithABombAndWaitForTheEnd();
    ASSERT_GT(popped, 0);
    // A racer's first points come to at least 20. With fewer bubbles than that, a single score by
    // the opponent after the restart would turn the win into a loss, so the checks below would
    // notice it.
    ASSERT_LT(popped, 20) << "below the opponent's first points";
    ASSERT_TRUE(Event()->IsReadyToClaimDuelReward());
    const int gold = CurrencySystem::Instance()->GetGoldCount();

    // Ten minutes are plenty for the opponent's countdown to run out, if the finished duel were
    // still being played on.
    KillAndRestart(TimeSpan::FromMinutes(10));
    WaitForScene("Menu");
    WaitSeconds(3);
    EXPECT_EQ(Event()->duelState, DuelState::Finished);
    EXPECT_EQ(Event()->currentPlayer.score, popped);
    EXPECT_EQ(Event()->opponent.score, 0);
    EXPECT_THAT(Event()->previousDuelResults, testing::ElementsAre(ZorphDuel::DuelResult::Win));
    DismissPopUps();
    Tap("ZorphDuelButton");
    ASSERT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Claim");
    Tap("ZorphDuelPanel/Action");
    WaitSeconds(1);
    DismissPopUps();
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 100);
}

// Claims from the bar in the level's details and not from the menu. The order is fixed: the gifts
// come first, without the duel's panel, then the panel with the next duel, and its cross leads
// back to the level's details, which have stayed open.
TEST_F(ShortDuel, AWonDuelIsClaimedFromTheBarThroughTheGiftsThenTheNextDuelThenTheLevel) {
    WinWithABombAndWaitForTheEnd();
    // After the win the next duel is free as well, which the bar later spells out as "Free" with
    // no coin beside it.
    EXPECT_EQ(Event()->EnterCost(), 0);
    Tap("PlayButton");
    WaitFor("ZorphDuelBar/Fields/Action");
    WaitSeconds(1);
    EXPECT_EQ(TextOf("ZorphDuelBar/Fields/Action/Label"), "Claim");
    EXPECT_EQ(TextOf("ZorphDuelBar/Fields/Description"), "You won the duel!");
    EXPECT_TRUE(IsVisible("ZorphDuelBar/Fields/Cup"));
    EXPECT_FALSE(IsVisible("ZorphDuelBar/Fields/Lose"));
    EXPECT_FALSE(IsVisible("ZorphDuelBar/Fields/Action/Row/Cost"));
    for (const char* slot : {"ZorphDuelBar/Fields/Slots/Slot1", "ZorphDuelBar/Fields/Slots/Slot2"}) {
        // The slot has to be found before its children are counted, since a missing one gives an
        // empty reference.
        const Ref<Node> found = FindVisible(slot);
        ASSERT_TRUE(found) << slot;
        EXPECT_EQ(found->ChildCount(), 1) << slot << ": the shuffle, then the bomb";
    }

    Tap("ZorphDuelBar/Fields/Action");
    WaitFor("TapToClaim");
    EXPECT_FALSE(IsVisible("ZorphDuelPanel"));
    WaitSeconds(1);
    TapAt({20, 600});
    WaitFor("ZorphDuelPanel/Action");
    WaitSeconds(1);
    EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Start");
    Tap("ZorphDuelPanel/Close");
    WaitFor("ZorphDuelBar/Fields/Action");
    EXPECT_TRUE(IsVisible("LevelDetailsPanel"));
    EXPECT_EQ(TextOf("ZorphDuelBar/Fields/Action/Label"), "Start");
    EXPECT_EQ(TextOf("ZorphDuelBar/Fields/Action/Row/Cost"), "Free");
    EXPECT_EQ(TextOf("ZorphDuelBar/Fields/Description"), "Start a bomb duel!");
    EXPECT_FALSE(IsVisible("ZorphDuelBar/Fields/Action/Row/CostIcon")) << "no coin beside a free start";
    EXPECT_TRUE(IsVisible("ZorphDuelBar/Fields/Prize")) << "the gold is the prize, and says so";
}

/// The parameter is the number of frames between the tap on the gifts and the kill; -1 kills while they are shown.
class KilledDuel : public ShortDuel, public testing::WithParamInterface<int> {};

// The kill may fall before or after the reward was saved, and both are accepted. What counts is
// the sum: whether it was paid before the kill or is claimed after it, the player ends with 100
// gold and one shuffle more.
TEST_P(KilledDuel, TheRewardIsGrantedExactlyOnce) {
    WinWithABombAndWaitForTheEnd();
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    // Asks for the inventory at each call, because the one from before the kill is gone after the
    // restart.
    const auto shuffles = [] { return InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Shuffle); };
    const int shufflesBefore = shuffles();
    Tap("ZorphDuelButton");
    Tap("ZorphDuelPanel/Action");
    WaitFor("TapToClaim");
    WaitSeconds(1);
    // A parameter of 0 does tap, but the kill follows before another frame has run.
    if (GetParam() >= 0) {
        TapAt({20, 600});
        for (int frame = 0; frame < GetParam(); ++frame) {
            Step();
        }
    }
    KillAndRestart();
    DismissPopUps();
    // Finished means that the claim was not saved before the kill. In any other state the reward
    // should have been paid already, and the totals below are checked without a second claim.
    if (Event()->duelState == DuelState::Finished) {
        // Still owed: the button claims it.
        EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold);
        Tap("ZorphDuelButton");
        ASSERT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Claim");
        Tap("ZorphDuelPanel/Action");
        WaitSeconds(1);
        DismissPopUps();
    }
    EXPECT_EQ(Event()->duelState, DuelState::ReadyToStart);
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 100);
    EXPECT_EQ(shuffles(), shufflesBefore + 1);
}

// The frames lie close together right after the tap, where the claim is being saved, and then
// spread out.
INSTANTIATE_TEST_SUITE_P(Frames, KilledDuel, testing::Values(-1, 0, 1, 2, 4, 8));

TEST_F(Duel, ADuelStartedNearTheEventsEndRunsItsFullLengthAndTheEventWaitsForIt) {
    ZorphDuel& duel = *Event();
    // The end of the event and its seconds left are set together, so that they agree. Ten minutes
    // is half of the default duel of 1200 seconds.
    duel.finishDateTime = TimeController::Instance()->CurrentTime().AddMinutes(10);
    duel.remaningSeconds = 10 * 60;
    StartDuel();
    // The event's end has moved from ten minutes to 20 minutes after the duel's start, so that the
    // event cannot close under a running duel.
    EXPECT_NEAR((duel.finishDateTime - duel.startServerTime).TotalSeconds(), 1200, 1);
    EXPECT_GT(duel.remaningSeconds, 1190);
    EXPECT_EQ(duel.remainingDuelTime, duel.remaningSeconds) << "both count down from the duel's start";
}

TEST_F(Duel, PointsAreCreditedOnlyWithTwoSecondsLeftOfTheDuelAndOfTheEvent) {
    StartDuel();
    ZorphDuel& duel = *Event();
    const struct {
        // Each limit is tried by itself, with 600 seconds left on the other clock, so a refusal
        // can be put down to the one that is short.
        int duelLeft, eventLeft;
        bool credited;
    } cases[] = {{2, 2, true}, {1, 600, false}, {600, 1, false}, {0, 600, false}};
    for (const auto& [duelLeft, eventLeft, credited] : cases) {
        const int before = duel.currentPlayer.score;
        // No frame runs between setting the clocks and adding the points, so the countdown cannot
        // change the values of the case.
        duel.remainingDuelTime = duelLeft;
        duel.remaningSeconds = eventLeft;
        duel.IncreaseEventScore(5);
        EXPECT_EQ(duel.currentPlayer.score, before + (credited ? 5 : 0)) << duelLeft << " " << eventLeft;
    }
}

TEST_F(Duel, APlayerAwayFromAFinishedDuelIsRemindedOfItUntilBack) {
    ASSERT_NO_FATAL_FAILURE(LoseADuelWhileAway());
    // A log that does not exist yet counts as one without entries.
    const auto log = [] { return Files::TryRead(Paths::Data() / "Services" / "notifications.log").value_or(""); };
    const auto reminders = [&](const std::string& what) {
        const std::string text = log();
        int count = 0;
        // Counts the places where the text occurs. Searching on from one character after the last
        // hit keeps the loop from finding the same place again.
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++count;
        }
        return count;
    };
    // The counts are taken first because the visit that lost the duel has already been in the
    // background once and may have left entries of its own. Going away again must add one
    // reminder, and coming back must cancel one.
    const int scheduled = reminders("scheduled 111");
    const int cancelled = reminders("cancelled 111");
    Minimise(TimeSpan::FromMinutes(1));
    EXPECT_EQ(reminders("scheduled 111"), scheduled + 1);
    EXPECT_EQ(reminders("cancelled 111"), cancelled + 1);
}

TEST_F(Duel, ALostDuelOfAnEventThatIsOverGivesTheFinalScoresAndNoWordOfAnotherTry) {
    ASSERT_NO_FATAL_FAILURE(LoseADuelWhileAway());
    // Taken before the panel opens, because showing a loss resets the duel and its scores. The
    // panel must still show this number.
    const std::string opponentScore = std::to_string(Event()->opponent.score);
    Event()->CompleteEvent();

    Tap("ZorphDuelButton");
    WaitFor("ZorphDuelPanel/Body/Stage/Versus/OpponentScore/Value");
    WaitSeconds(1);
    const std::string said = TextOf("ZorphDuelPanel/Body/Stage/Description");
    EXPECT_THAT(said, testing::StartsWith("You lost this duel"));
    // With the event over there is no further duel to offer, so the text may not invite the player
    // to one.
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("again")));
    EXPECT_EQ(TextOf("ZorphDuelPanel/Body/Stage/Versus/PlayerScore/Value"), "0");
    EXPECT_EQ(TextOf("ZorphDuelPanel/Body/Stage/Versus/OpponentScore/Value"), opponentScore);
    EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Continue");
}

TEST_F(Duel, ALostDuelShowsOnItsPanelAlreadyOverAndContinueOffersTheNextDuel) {
    ASSERT_NO_FATAL_FAILURE(LoseADuelWhileAway());
    Tap("ZorphDuelButton");
    WaitFor("ZorphDuelPanel/Action");
    WaitSeconds(1);
    EXPECT_THAT(TextOf("ZorphDuelPanel/Body/Stage/Description"), testing::StartsWith("You lost this duel"));
    EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Continue");
    EXPECT_TRUE(CanPress("ZorphDuelPanel/Close"));
    EXPECT_FALSE(IsVisible("ZorphDuelPanel/Info"));
    // The panel shows the old result while the event has already moved on. Continue therefore
    // changes what the panel displays, and the state is the same before and after the tap.
    EXPECT_EQ(Event()->duelState, DuelState::ReadyToStart) << "reset under its result";

    Tap("ZorphDuelPanel/Action");
    WaitSeconds(1.5f);
    EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Start");
    EXPECT_EQ(TextOf("ZorphDuelPanel/Body/Stage/Description"), "Find an opponent and blow up more bubbles with bombs!");
    EXPECT_TRUE(IsVisible("ZorphDuelPanel/Info"));
    EXPECT_EQ(Event()->duelState, DuelState::ReadyToStart);
}

/// Whether the duel's panel was already open when the duel was lost, or opened on the result.
class KilledUnderALoss : public Duel, public testing::WithParamInterface<bool> {
protected:
    /// The duel's record in the server's copy of the events, which a save that went back takes.
    std::optional<ZorphDuel::ZorphDuelData> ServersDuel() {
        // Saves travel in the background. Reading before they are answered could find the server's
        // copy from before the last change.
        Http::WaitForAnswers();
        const auto account = Backend().FindAccount(ZubZorphServices::UserID());
        const auto type = static_cast<int>(ZubZorphAPI::Models::UserDataType::InGameEventData);
        // An account that is not there, or one that holds no event data yet, gives no record. The
        // caller asserts on that before it reads any field.
        if (!account || !account->userData.contains(type)) {
            return std::nullopt;
        }
        const InGameEventDatas records = InGameEventDatas::Parse(account->userData.at(type));
        // The server holds the records of the events in one list, so the duel's is picked out by
        // its type.
        const auto duel =
            std::ranges::find(records.eventDatas, InGameEventType::ZorphDuel, &InGameEventData::eventType);
        if (duel == records.eventDatas.end()) {
            return std::nullopt;
        }
        return Json::TryRead<ZorphDuel::ZorphDuelData>(duel->eventSpecificData);
    }
};

// The loss that the panel showed is over for good: a game killed right after it starts again with the next duel, not
// with the lost one and its scores.
TEST_P(KilledUnderALoss, TheNextStartOffersTheNextDuel) {
    const bool isOpenAtTheEnd = GetParam();
    const int popped = StartADuelAndWinALevelWithABomb();
    // The player needs points of their own here: if the lost duel came back after the kill, its
    // score would differ from the zero expected below.
    ASSERT_GT(popped, 0);
    ASSERT_EQ(Event()->currentPlayer.score, popped);
    // An open panel has to turn from the running duel to the result by itself, while a closed one
    // is opened on it later. Both ways must save the reset.
    if (isOpenAtTheEnd) {
        Tap("ZorphDuelButton");
        WaitFor("ZorphDuelPanel/Action");
        EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Play");
    }
    Minimise(TimeSpan::FromMinutes(45));
    ASSERT_EQ(Event()->duelState, DuelState::Finished);
    ASSERT_FALSE(Event()->IsReadyToClaimDuelReward()) << "half an hour of a hard opponent";
    if (isOpenAtTheEnd) {
        WaitSeconds(1.5f);
        ASSERT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Continue");
        // The open panel is still on its result and needs this tap to go on. In the other branch,
        // opening the panel is itself what shows the loss and resets the duel.
        Tap("ZorphDuelPanel/Action");
    } else {
        DismissPopUps();
        Tap("ZorphDuelButton");
    }
    WaitFor("ZorphDuelPanel/Action");
    WaitSeconds(1);
    ASSERT_EQ(Event()->duelState, DuelState::ReadyToStart);
    // So has the server's copy.
    const auto servers = ServersDuel();
    ASSERT_TRUE(servers);
    EXPECT_EQ(servers->duelState, DuelState::ReadyToStart);
    EXPECT_EQ(servers->currentPlayer.score, 0);

    KillAndRestart();
    WaitForScene("Menu");
    WaitSeconds(3);
    EXPECT_EQ(Event()->duelState, DuelState::ReadyToStart);
    EXPECT_EQ(Event()->currentPlayer.score, 0);
    EXPECT_EQ(Event()->opponent.score, 0);
    // The loss stays on record although its scores are gone, since the rank of the next opponent
    // depends on it.
    EXPECT_THAT(Event()->previousDuelResults, testing::ElementsAre(ZorphDuel::DuelResult::Lose));
    DismissPopUps();
    Tap("ZorphDuelButton");
    WaitFor("ZorphDuelPanel/Action");
    EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Start");
}

INSTANTIATE_TEST_SUITE_P(Panel, KilledUnderALoss, testing::Bool());

// A side's share is its part of the total score, kept between 0.32 and 0.68 so that neither side
// vanishes. For 10 to 90 the part is 0.1 and is raised to 0.32, 40 to 60 gives 0.4 as it is, and 5
// to 0 comes down from 1 to 0.68. With no points at all there is no total to divide by, and the
// bar is split in half.
TEST(DuelScoreBar, SharesTheBarByScoreWithinAThirdAtEachEnd) {
    using Bar = ZorphDuelEvent::ZorphDuelScoreBar;
    const struct {
        int player, opponent;
        float playerShare, opponentShare;
    } cases[] = {
        {0, 0, 0.5f, 0.5f}, {10, 90, 0.32f, 0.68f}, {90, 10, 0.68f, 0.32f}, {40, 60, 0.4f, 0.6f}, {5, 0, 0.68f, 0.32f}};
    for (const auto& [player, opponent, playerShare, opponentShare] : cases) {
        const auto [playerTarget, opponentTarget] = Bar::Targets(player, opponent);
        EXPECT_FLOAT_EQ(playerTarget, playerShare) << player << " to " << opponent;
        EXPECT_FLOAT_EQ(opponentTarget, opponentShare) << player << " to " << opponent;
    }
}

TEST_F(Duel, TheBarShowsALostDuelWithThePlayerAndNoCupAndTheNextDuelWithTheCupAlone) {
    ASSERT_NO_FATAL_FAILURE(LoseADuelWhileAway());

    Tap("PlayButton");
    WaitFor("ZorphDuelBar/Fields/Player");
    EXPECT_EQ(TextOf("ZorphDuelBar/Fields/Action/Label"), "Continue");
    EXPECT_TRUE(IsVisible("ZorphDuelBar/Fields/Lose"));
    EXPECT_FALSE(IsVisible("ZorphDuelBar/Fields/Cup"));

    // The bar's button shows the result on the duel's panel, which starts over, then the level again.
    Tap("ZorphDuelBar/Fields/Action");
    WaitFor("ZorphDuelPanel/Action");
    WaitSeconds(1);
    Tap("ZorphDuelPanel/Action");
    // The state may change before the panel has settled, and the panel may or may not still be
    // there with its cross, so the tap on it below depends on what is visible.
    WaitUntilTrue("the new duel", [] { return Event()->duelState == DuelState::ReadyToStart; });
    if (IsVisible("ZorphDuelPanel/Close")) {
        Tap("ZorphDuelPanel/Close");
    }
    WaitFor("ZorphDuelBar/Fields/Cup");
    EXPECT_EQ(TextOf("ZorphDuelBar/Fields/Action/Label"), "Start");
    EXPECT_FALSE(IsVisible("ZorphDuelBar/Fields/Player"));
    EXPECT_FALSE(IsVisible("ZorphDuelBar/Fields/Lose"));
}

TEST_F(Duel, ASearchThatOutlivesTheEventStartsNothing) {
    Tap("ZorphDuelButton");
    Tap("ZorphDuelPanel/Action");
    // The event ends while the search is still running. The wait that follows outlasts the search,
    // so its late answer arrives at an event that is over and must not start a duel there.
    Event()->CompleteEvent();
    WaitSeconds(5);
    EXPECT_EQ(Event()->duelState, DuelState::ReadyToStart);
    EXPECT_EQ(Event()->remainingDuelTime, 0);
    // The player must not be held on the panel by a search that came to nothing.
    EXPECT_TRUE(CanPress("ZorphDuelPanel/Close"));
}

// A search does not outlive the game: after the kill nobody is left to finish it, so a state saved
// as Searching would leave the player waiting with no way to start.
TEST_F(Duel, ARestartDuringTheSearchOffersTheDuelAgain) {
    Tap("ZorphDuelButton");
    Tap("ZorphDuelPanel/Action");
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Event()->duelState, DuelState::ReadyToStart);
    Tap("ZorphDuelButton");
    EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Start");
}

TEST_F(Duel, TiesGoToWhoeverGotThereFirst) {
    StartDuel();
    ZorphDuel& duel = *Event();
    // An untouched tie goes to the player. At 120 to 120 the opponent was there first and wins,
    // and at 121 to 121 the player was first and wins, so the order of these calls is the very
    // thing under test.
    EXPECT_TRUE(duel.IsReadyToClaimDuelReward()) << "0 to 0";
    duel.opponent.IncreaseScore(120, false);
    duel.currentPlayer.IncreaseScore(120, false);
    EXPECT_FALSE(duel.IsReadyToClaimDuelReward());
    duel.currentPlayer.IncreaseScore(1, false);
    duel.opponent.IncreaseScore(1, false);
    EXPECT_TRUE(duel.IsReadyToClaimDuelReward());
}

TEST_F(Duel, EachOpponentIsAStepEasierAfterALossAndHarderAfterAWin) {
    using enum DuelRacerRank;
    using enum ZorphDuel::DuelResult;
    // The last result decides, by one step from the previous rank: Medium after a win and then a
    // loss becomes Easy. The ranks at both ends stay where they are when there is no further step.
    // Without a previous rank, or with one that is not in the enum, the choice falls back to the
    // rank for the player's level.
    const struct {
        std::optional<DuelRacerRank> previous;
        std::vector<ZorphDuel::DuelResult> results;
        DuelRacerRank next;
    } cases[] = {
        {{}, {}, VeryHard}, // the bracket of 20 won levels
        {VeryHard, {Lose}, Hard},
        {VeryHard, {Win}, VeryHard},
        {Medium, {Win, Lose}, Easy},
        {VeryEasy, {Lose}, VeryEasy},
        {static_cast<DuelRacerRank>(7), {}, VeryHard},
    };
    ZorphDuel& duel = *Event();
    for (const auto& [previous, results, next] : cases) {
        duel.previousOpponentRank = previous;
        duel.previousDuelResults = results;
        EXPECT_EQ(duel.GetOpponentRank(), next) << (previous ? EnumName(*previous) : "none");
    }
}

TEST_F(Duel, TheOpponentRunsOnServerTimeButNoFurtherThanHalfAnHourAfterTheStart) {
    StartDuel();
    ZorphDuel& duel = *Event();
    // One second off a countdown of four leaves three, and no points are due until it runs out.
    duel.opponent.remainingSecondsForNewScore = 4;
    duel.opponent.SetRemainingTime(1);
    EXPECT_EQ(duel.opponent.remainingSecondsForNewScore, 3);
    EXPECT_EQ(duel.opponent.score, 0);

    // An unknown rank draws no countdown, and scores nothing rather than for ever.
    ZorphDuel::Racer stuck = duel.opponent;
    stuck.rank = static_cast<DuelRacerRank>(7);
    stuck.remainingSecondsForNewScore = -5;
    stuck.SetRemainingTime(10);
    EXPECT_EQ(stuck.score, 0);

    // 45 minutes are 2700 seconds, but the event may count 1800 at most, so a long absence does
    // not let the opponent score beyond the longest possible duel.
    duel.lastKnownServerTime = duel.startServerTime;
    JumpClock(TimeSpan::FromMinutes(45));
    EXPECT_EQ(duel.GetLimitedPassedSeconds(), 30 * 60);
}

TEST_F(Duel, TheRubberBandsPullOnlyAtALeadOf201AndNeverAwardPointsAtOnce) {
    StartDuel();
    ZorphDuel& duel = *Event();
    // A lead of 200 is left alone, while 201 is enough. A pull on a countdown of 40 gives 20 when
    // the opponent is sped up and 80 when it is slowed down. A countdown of 20 is not halved even
    // at a lead of 210.
    const struct {
        int playerScore, opponentScore, countdown;
        bool pulls;
    } cases[] = {
        {210, 0, 20, false}, {210, 0, 40, true}, {200, 0, 40, false}, // the player ahead: sped up by half
        {0, 200, 40, false}, {0, 201, 40, true},                      // the opponent ahead: slowed down to double
    };
    for (const auto& [playerScore, opponentScore, countdown, pulls] : cases) {
        bool pulled = false;
        // A pull is drawn at one in three or seven in ten: sixty tries all but settle it.
        for (int attempt = 0; attempt < 60; ++attempt) {
            // Set back at each attempt, because a pull changes the countdown: without this a
            // second pull would work on the first one's outcome, and 40 would go to 20 and then
            // 10.
            duel.currentPlayer.score = playerScore;
            duel.opponent.score = opponentScore;
            duel.opponent.remainingSecondsForNewScore = countdown;
            if (playerScore > opponentScore) {
                duel.TryToSpeedUpOpponent();
            } else {
                duel.TryToSlowDownOpponent();
            }
            const int now = duel.opponent.remainingSecondsForNewScore;
            // Each attempt must end on the old countdown or on exactly half or double of it,
            // whether this case is meant to pull or not.
            EXPECT_THAT(now, testing::AnyOf(countdown, playerScore > opponentScore ? countdown / 2 : countdown * 2));
            EXPECT_EQ(duel.opponent.score, opponentScore);
            pulled = pulled || now != countdown;
        }
        // At one chance in three, sixty misses in a row come about three times in a hundred
        // billion, so a case that should pull fails by bad luck practically not at all.
        EXPECT_EQ(pulled, pulls) << playerScore << " to " << opponentScore << ", countdown " << countdown;
    }
}

TEST(DuelRacer, ARecordOutsideADuelStillScoresOnItsCountdown) {
    ZorphDuel::Racer racer(false, 0, "Bo", DuelRacerRank::VeryHard, 3, 0, false);
    EXPECT_THAT(racer.remainingSecondsForNewScore, testing::AllOf(testing::Ge(30), testing::Le(114))) << "half a draw";
    racer.remainingSecondsForNewScore = 4;
    // 100 seconds run well past the four that are left. The racer has to score at least once, draw
    // a new countdown, and stop with some of it still ahead.
    racer.SetRemainingTime(100);
    EXPECT_GE(racer.score, 20);
    EXPECT_GT(racer.remainingSecondsForNewScore, 0);
}

TEST(DuelSettings, TakeTheRemoteLengthUpToHalfAnHour) {
    using Settings = Events::ZorphDuel::ZorphDuelRemoteData;
    // A length of 600 is taken as it is and 5000 is cut to 1800. A length of 0, or a text that
    // names none, gives the default of 1200.
    const std::pair<std::string, int> cases[] = {{"", 1200},
                                                 {R"({"duelDuration": 600})", 600},
                                                 {R"({"duelDuration": 5000})", 1800},
                                                 {R"({"duelDuration": 0})", 1200},
                                                 {R"({"reward": {"consumableItems": []}})", 1200}};
    for (const auto& [json, seconds] : cases) {
        EXPECT_EQ(Settings::Parse(json).duelDuration, seconds) << json;
    }
    const auto reward = Settings::Parse(R"({"duelDuration": 900})").reward;
    // The text sets a length but no reward, so the reward is the built-in one. Its size is
    // asserted first because the third item is read next.
    ASSERT_EQ(reward->consumableItems.size(), 3u);
    EXPECT_EQ(reward->consumableItems[2]->amount, 600);
}

/// A player who never chose a name.
class NamelessDuel : public Journey {};

TEST_F(NamelessDuel, IsAskedForANameFirstAndEntersByItselfOnceItHasOne) {
    // Launched without a prepare step, so no name is stored and the game has to ask for one.
    Launch({.level = 21});
    DismissPopUps();
    Tap("ZorphDuelButton");
    Tap("ZorphDuelPanel/Action");
    // The name panel proposes a name of its own choosing, and a yes to it is enough.
    WaitFor("UsernamePanel");
    Tap("UsernamePanel/Confirm");
    const auto duel = InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>();
    // There is no second tap on Start: confirming the name goes on to the search that the first
    // tap asked for.
    WaitUntilTrue("the duel", [&] { return duel->duelState == DuelState::Active; });
    EXPECT_FALSE(IsVisible("UsernamePanel"));
    WaitSeconds(1.5f);
    EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Play");
}

/// A named player who has just reached the duel's level: its first run comes through its tutorial, which opens the
/// duel's panel at start-up, once.
class DuelTutorial : public Journey {
protected:
    // Still returns a tutorial that has ended in the same visit, and is empty after a start at
    // which none ran. The tests use it to tell whether a tutorial ran at all.
    static Ref<InGameEventTutorial> LastTutorial() {
        return GameManager::Instance()->menuController->inGameEventTutorialManager->activeTutorial;
    }
};

TEST_F(DuelTutorial, TheFirstDuelStartsWithItsPanelAtStartUpAndATapEntersIt) {
    Launch({.level = 21, .prepare = [] {
                LocalData::SetNickName("Zed");
                QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
            }});
    // Pop-ups are not dismissed before this, as that could close the very panel whose opening is
    // being tested.
    WaitFor("ZorphDuelPanel/Action");
    const auto duel = InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>();
    ASSERT_TRUE(LastTutorial());
    EXPECT_EQ(LastTutorial()->GetEventType(), InGameEventType::ZorphDuel);
    EXPECT_EQ(duel->eventState, InGameEventState::Active);
    EXPECT_EQ(duel->eventIndex, 0);
    EXPECT_FALSE(IsVisible("EventTutorials/Mask")) << "a tutorial of one step ends as its panel opens";

    EXPECT_EQ(TextOf("ZorphDuelPanel/Action/Label"), "Start");
    Tap("ZorphDuelPanel/Action");
    WaitUntilTrue("the duel", [&] { return duel->duelState == DuelState::Active; });
    Tap("ZorphDuelPanel/Close");
    WaitUntilGone("ZorphDuelPanel");
    DismissPopUps();

    Restart(TimeSpan::FromMinutes(5));
    WaitForScene("Menu");
    // That a panel stays away can only be seen by giving it time to open.
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("ZorphDuelPanel"));
    EXPECT_FALSE(LastTutorial());
}

TEST_F(DuelTutorial, APanelClosedByItsCrossDoesNotGreetEachStartOfAGameThatWasKilled) {
    Launch({.level = 21, .prepare = [] {
                LocalData::SetNickName("Zed");
                QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
            }});
    WaitFor("ZorphDuelPanel/Action");
    Tap("ZorphDuelPanel/Close");
    WaitUntilGone("ZorphDuelPanel");
    // Repeated because the tutorial's being done has to be saved when the panel opens or closes,
    // not at an orderly exit. Were it not, the panel would return at these starts.
    for (int start = 0; start < 3; ++start) {
        // Swiped away, as a phone does it, before anything else was closed: the game stores nothing on its way out.
        KillAndRestart(TimeSpan::FromMinutes(5));
        WaitForScene("Menu");
        WaitSeconds(8);
        EXPECT_FALSE(IsVisible("ZorphDuelPanel")) << start;
    }
    const auto duel = InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>();
    // Closing the panel unused ends the tutorial but not the event, which is still in its first
    // run.
    EXPECT_EQ(duel->eventState, InGameEventState::Active);
    EXPECT_EQ(duel->eventIndex, 0);
}

} // namespace
