/*
 * Plays the mini-games feature end to end, as a player would, from the offer on the menu through a
 * pull-the-pin level to the collection on the mini-games tab. A test puts a player at a level,
 * acts by tapping nodes found by path or by calling the mini-game system directly, waits for a
 * scene or condition, and then reads gold, the current game, the stage and the card nodes. The
 * order of a won game matters throughout: the win is first recorded as a pending reward, and the
 * tab pays it and moves on to the next game afterwards. A derived fixture solves the levels in two
 * themes, and a plain test at the end checks the counting rules without running a scene.
 */
#include "engine/assets/palette.h"
#include "engine/assets/phrases.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/mini_game_system.h"
#include "game/minigames/pullthepin/pull_the_pin.h"
#include "game/ui/controls/custom_toggle.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

#include <set>

using namespace MiniGames;

namespace {

// Shared steps for the journeys. ReachTheUnlock ends with the offer panel open, EnterPullThePin
// starts from that panel, and Pull needs the running level, so the three are called in that order.
class MiniGamesJourney : public Journey {
protected:
    // The instance is looked up on each call and not kept, so a test that restarts the game midway
    // reads the one that exists at that moment.
    static MiniGameSystem& System() { return *MiniGameSystem::Instance(); }

    /// A player who has just reached the first game's level count comes back from a level.
    void ReachTheUnlock() {
        // The offer comes up on the way back from a won level, so the helper plays one instead of
        // opening the panel itself. It leaves the panel untouched: tests go on with either its
        // Action or its Skip button.
        StartAtLevel(12);
        DismissPopUps();
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        WaitFor("MiniGamePanel/Action");
    }

    /// The cards of the mini-games tab, as a player at that level opens it.
    std::vector<Ref<Node>> OpenTheTab(int level) {
        StartAtLevel(level);
        DismissPopUps();
        Tap("MiniGamesTab");
        WaitSeconds(1);
        // The vector is a copy, so dropping its last entry below shortens the returned list and
        // leaves the column itself as it is.
        std::vector<Ref<Node>> cards = Scene::Find("MiniGamesPage/Content/Column")->Children();
        // The last child is the closing line, not a card.
        cards.pop_back();
        return cards;
    }

    // Needs the offer panel on screen. Waiting for the scene alone is not enough, because the game
    // object may not exist yet or may not be playing; the wait ends in the Playing state, and the
    // hint timings in the tests are counted from there.
    void EnterPullThePin() {
        Tap("MiniGamePanel/Action");
        WaitForScene("PullThePin");
        WaitUntilTrue("the level to be playing", [] {
            const auto game = PullThePin::GameManager::Instance();
            return game && game->State() == Common::GameState::Playing;
        });
    }

    // Waits for the pin by name, then taps the world position of its Handle child, not that of the
    // pin's own node.
    void Pull(const std::string& pin) {
        const Ref<Node> found = WaitFor(pin);
        TapWorld(found->Find("Handle")->Position());
    }
};

TEST_F(MiniGamesJourney, TheLessonIsWonByItsPinAndTheTabCollectsTheWinOnce) {
    ReachTheUnlock();
    EXPECT_TRUE(IsVisible("MiniGamesTab/Badge")) << "the tab's badge at the unlock";
    EnterPullThePin();
    // The two waits bracket the seven-second mark: 6.5 s is still short of it, and one more second
    // makes 7.5 s, with half a second to spare on either side.
    WaitSeconds(6.5f);
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition().has_value()) << "no hand before 7 s";
    WaitSeconds(1);
    EXPECT_TRUE(GuideHandController::Instance()->PointedPosition().has_value()) << "the hand after 7 s";
    // ReachTheUnlock has won an ordinary level already, so the history is emptied before the pull.
    // The counts read on the menu then cover this win alone.
    AudioListener::ClearHistory();
    Pull("PinA");
    WaitSeconds(1.2f);
    WaitUntilTrue("the counter to turn green", [] {
        const auto game = PullThePin::GameManager::Instance();
        const auto zone = game ? Scene::FindFirst<PullThePin::Gameplay::TargetZone>() : nullptr;
        return zone && zone->IsTargetReached();
    });
    // Read once the target is reached but before the menu collects, so the 100 paid on the tab
    // shows up as a difference from this figure.
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    WaitForScene("Menu");
    EXPECT_EQ(AudioListener::TimesPlayed("MiniGameWin"), 1);
    EXPECT_EQ(AudioListener::TimesPlayed("LevelWin"), 1) << "the banner's own, and no second one from the game";
    WaitUntilTrue("the menu to open on the tab",
                  [] { return Scene::FindFirst<MenuUIController>()->activeTabType == MenuTabType::MiniGames; });
    // The menu queues nothing of its own after a won game: touch is the tab's, held off while it collects the win.
    EXPECT_EQ(CommandManager::WaitingCommandCount(), 0);
    const Ref<Node> column = Scene::Find("MiniGamesPage/Content/Column");
    // The node is held from before the collection, so that the card found in fourth place
    // afterwards can be recognised as this very one and not a new one that looks alike.
    const Ref<Node> won = column->Children().front();
    // The flag is gathered at every poll of the wait and stays true once set. A check after the
    // wait would miss a moment in which the menu took taps halfway through the collection.
    bool tookTaps = false;
    WaitUntilTrue("the collection", [&] {
        tookTaps = tookTaps || CanTap("HomeTab");
        return !System().IsReadyToCollectReward();
    });
    EXPECT_FALSE(tookTaps) << "the menu took taps during the collection";
    WaitSeconds(0.2f);
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 100) << "the game's reward, once";
    EXPECT_EQ(System().GameIndex(), 1) << "the next card is current";
    // One win is worth three points here, so three of them fill the first stage's bar of nine.
    EXPECT_EQ(System().Stage().lastShownScore, 3);
    WaitSeconds(3);
    // The won card has left the column; the next one has dropped its padlock and asks for more levels.
    const std::vector<Ref<Node>> cards = column->Children();
    // The column is read again after the wait, because its order has changed: the first place now
    // belongs to the game that was second.
    const Ref<Node> next = cards.front();
    EXPECT_FALSE(next->Find("Play/Lock")->IsActiveSelf()) << "the next card unlocks";
    EXPECT_EQ(next->Find("Unlock")->Get<Text>()->GetText(), "Levels left to unlock: 8");
    // The won card went back to the pool and returned as the new last game, whole again.
    ASSERT_EQ(cards.size(), 5u) << "four games and the closing line";
    EXPECT_EQ(cards[3], won);
    // The third card took no part in the collection, so its height is the measure for the one that
    // was folded away and came back.
    EXPECT_EQ(won->Get<LayoutElement>()->PreferredHeight(), cards[2]->Get<LayoutElement>()->PreferredHeight());
    EXPECT_TRUE(won->Find("TokenHome/Plus")->IsActiveSelf());
    EXPECT_EQ(won->Find("TokenHome/Token")->LocalScale(), Vec2(1));
    // For a player below level 50 the collection leads on to the level details panel. It is closed
    // here so that the tab can be left and opened a second time.
    Tap("LevelDetailsPanel/Close");
    WaitUntilGone("LevelDetailsPanel");
    Tap("HomeTab");
    WaitSeconds(1);
    Tap("MiniGamesTab");
    WaitSeconds(1);
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 100) << "a second visit pays nothing";
}

TEST_F(MiniGamesJourney, TheHintHandGoesWhileTheLeavePanelIsOpenAndComesBackAfter) {
    ReachTheUnlock();
    EnterPullThePin();
    const auto pointing = [] { return GuideHandController::Instance()->PointedPosition().has_value(); };
    WaitSeconds(7.5f);
    ASSERT_TRUE(pointing());
    Tap("SafeArea/Leave");
    WaitFor("MiniGameLeavePanel/Continue");
    EXPECT_FALSE(pointing()) << "not over the leave panel";
    Tap("MiniGameLeavePanel/Continue");
    WaitUntilGone("MiniGameLeavePanel");
    // A fifth of a second is far too short for a fresh seven-second wait, so a hand that points
    // now proves that opening the leave panel did not start the count again.
    WaitSeconds(0.2f);
    EXPECT_TRUE(pointing()) << "back at once: the seven seconds have passed";
    Pull("PinA");
    WaitSeconds(0.2f);
    EXPECT_FALSE(pointing()) << "gone for the level after the first pull";
}

TEST_F(MiniGamesJourney, AMiniGameForgetsWhatTheLastLevelLeftForTheEvents) {
    ReachTheUnlock();
    InGameEvents::InGameEventSystem& events = *InGameEvents::InGameEventSystem::Instance();
    const std::vector<Ref<InGameEvents::InGameEvent>> all = events.AllEvents();
    // Guards the call to front() below, which is undefined on an empty vector.
    ASSERT_FALSE(all.empty());
    events.CacheInGameEventItem(all.front(), 3);
    // Makes sure the item really was cached. Without this, the empty result after entering the
    // mini-game would also come from a cache that had taken nothing.
    ASSERT_FALSE(events.GetCachedInGameEventItems(false).empty());
    EnterPullThePin();
    EXPECT_TRUE(events.GetCachedInGameEventItems(false).empty())
        << "items the menu still holds from the last level are not shown again after the mini-game";
}

TEST_F(MiniGamesJourney, AWrongPinStampsTheLevelAndASkipMovesOnWithoutPay) {
    ReachTheUnlock();
    // Marking level 0 as played makes the game choose level 1, the one with the pin named Gate. It
    // has to happen before the scene is entered, since the level is chosen by the time play
    // begins.
    System().Data().AddToPlayedLevels(Type::PullThePin, 0);
    EnterPullThePin();
    EXPECT_EQ(PullThePin::GameManager::Instance()->LevelIndex(), 1);
    // The scene's own sound rises with the level: the friend's shiver and the whole.
    const Ref<AudioMixer> sound = Scene::Find("SceneSound")->Get<AudioMixer>();
    // The rise must be over by now. The comparisons are exact, so both values have to land on 0,
    // the unchanged level in decibels, and not merely come near it.
    WaitSeconds(1.1f);
    EXPECT_EQ(sound->GetFloat("CharacterShiver"), 0);
    EXPECT_EQ(sound->GetFloat("Volume"), 0);
    // The wrong pin for this level; the right one is PinA, as the table of solutions further down
    // shows.
    Pull("Gate");
    WaitSeconds(1.5f);
    WaitUntilTrue("the stamp", [this] { return IsVisible("Stamp/Mark"); });
    WaitFor("MiniGamePanel/Skip");
    // Gives the fade time to finish, because the volume is compared with the silent level exactly.
    WaitSeconds(2.1f);
    EXPECT_EQ(sound->GetFloat("Volume"), AudioMixer::SILENT_DB) << "a lost level's sound dies away";
    EXPECT_EQ(TextOf("MiniGamePanel/Title"), "Failed");
    EXPECT_EQ(TextOf("MiniGamePanel/Action/Label"), "Try again");
    EXPECT_EQ(TextOf("MiniGamePanel/Skip/Label"), "Skip");
    Tap("MiniGamePanel/Skip");
    WaitForScene("Menu");
    DismissPopUps();
    // A skip moves on to the next game just as a collected win does. The difference lies in the
    // stage score, which stays at 0 here but gains three points with a win.
    EXPECT_EQ(System().GameIndex(), 1);
    EXPECT_GT(System().RequiredLevelCountForCurrentGame(), 0) << "the next game is locked";
    EXPECT_EQ(System().Stage().currentScore, 0) << "a skip fills no bar";
    Tap("MiniGamesTab");
    WaitSeconds(1);
    EXPECT_EQ(TextOf("MiniGamesPage/Content/Stage/Bar/Label"), "0/9");
}

TEST_F(MiniGamesJourney, ALevelIsLostOnlyOnceTheUnitsLeftCannotWin) {
    ReachTheUnlock();
    EnterPullThePin();
    // 40 units at 0.8: 8 lost still leave the 32 that win.
    const auto lose = [] { Signals::MiniGames::PullThePin::Signal::OnUnitCountInDeadZoneIncreased(); };
    // The signal is raised by hand, so the count falls without a single unit having to drop. After
    // eight calls 40 - 8 = 32 units are left, exactly the number needed, and the level must go on.
    for (int lost = 0; lost < 8; ++lost) {
        lose();
    }
    EXPECT_EQ(PullThePin::GameManager::Instance()->State(), Common::GameState::Playing);
    // The ninth loss leaves 31 units, one too few. The state is read straight after the signal, so
    // the level has to be lost within that call and not on a later frame.
    lose();
    EXPECT_EQ(PullThePin::GameManager::Instance()->State(), Common::GameState::Lose);
    WaitFor("MiniGamePanel/Skip");
}

TEST_F(MiniGamesJourney, TheLeavePanelStopsTheLevelAndQuittingTakesEveryUnitBack) {
    ReachTheUnlock();
    EnterPullThePin();
    // Counts the coins that the shared pool has handed out and not got back, so 0 after quitting
    // means that the whole pile was returned.
    const auto units = [] {
        return Common::ObjectPoolManager::Instance()->ActiveCount(static_cast<int>(PullThePin::ObjectPoolType::Coin));
    };
    // Without a pile at the start, the later check for 0 would pass even if quitting returned
    // nothing.
    ASSERT_GT(units(), 0);
    Tap("SafeArea/Leave");
    WaitFor("MiniGameLeavePanel/Continue");
    EXPECT_EQ(PullThePin::GameManager::Instance()->State(), Common::GameState::Paused);
    Tap("MiniGameLeavePanel/Continue");
    WaitUntilGone("MiniGameLeavePanel");
    EXPECT_EQ(PullThePin::GameManager::Instance()->State(), Common::GameState::Playing);
    EXPECT_GT(units(), 0) << "continuing keeps the pile where it stopped";

    Tap("SafeArea/Leave");
    Tap("MiniGameLeavePanel/Quit");
    WaitFor("MiniGamePanel/Skip");
    EXPECT_EQ(units(), 0);
    // The state is a set of flags compared as a whole. Quitting must mark the level both lost and
    // ended, whereas running out of units, in the test above, is checked for Lose alone at the
    // moment of the loss.
    EXPECT_EQ(PullThePin::GameManager::Instance()->State(), Common::GameState::Lose | Common::GameState::GameEnded);
    EXPECT_FALSE(CanTap("SafeArea/Leave")) << "the retry panel covers the way out of a level that has ended";
}

TEST_F(MiniGamesJourney, LaterHidesTheOfferForTenLevels) {
    ReachTheUnlock();
    Tap("MiniGamePanel/Skip");
    WaitUntilGone("MiniGamePanel");
    // Nine wins stay within the ten-level pause, so the impression count has to remain at the one
    // showing that ReachTheUnlock brought about.
    for (int level = 0; level < 9; ++level) {
        WinAndReturnToMenu();
    }
    EXPECT_EQ(System().CurrentGame()->impressionCount, 1) << "not offered again within ten levels";
    EXPECT_EQ(System().PanelSkipCount(), 1);
}

TEST_F(MiniGamesJourney, TheOfferKeepsItsArtForTheSameGameAndRefreshesItForAnother) {
    ReachTheUnlock();
    EXPECT_EQ(TextOf("MiniGamePanel/Description"), "Pull the right pins and fill Zub's chest with gold!");
    EXPECT_EQ(TextOf("MiniGamePanel/Title"), "New game unlocked!");
    EXPECT_EQ(TextOf("MiniGamePanel/Skip/Label"), "Later");
    // What the panel shows is set again only when the game changed.
    Scene::Find("MiniGamePanel/Description")->Get<Text>()->SetText("kept");
    Tap("MiniGamePanel/Skip");
    WaitUntilGone("MiniGamePanel");
    // Opened directly, since the pause after Later would otherwise keep the offer away for ten
    // levels.
    System().MiniGamePanel()->Open();
    WaitFor("MiniGamePanel/Skip");
    EXPECT_EQ(TextOf("MiniGamePanel/Description"), "kept");
    // The title changes although the game is the same and the description was left alone: it
    // depends on whether the offer was put off before.
    EXPECT_EQ(TextOf("MiniGamePanel/Title"), "A game is waiting") << "once put off";
    EXPECT_EQ(System().CurrentGame()->impressionCount, 2) << "every showing counts";
    Tap("MiniGamePanel/Skip");
    WaitUntilGone("MiniGamePanel");

    // The skip makes another game the current one. The next opening therefore has to overwrite the
    // marker text "kept" with that game's own description.
    System().OnGameSkip(0);
    System().MiniGamePanel()->Open();
    WaitFor("MiniGamePanel/Skip");
    EXPECT_EQ(TextOf("MiniGamePanel/Description"), "Pull the right pins and load the cart with coal!");
}

TEST_F(MiniGamesJourney, ALockedGameLooksLockedAndAnswersItsTapOverItsOwnCardAndNoTwoCardsShareAName) {
    // Level 30 is one short of what the current game asks for. A player at 31 finds it unlocked,
    // which the badge test relies on.
    const std::vector<Ref<Node>> cards = OpenTheTab(30);
    ASSERT_EQ(cards.size(), 4u);
    const Ref<Node> current = cards[0];
    EXPECT_EQ(current->Find("Unlock")->Get<Text>()->GetText(), "Levels left to unlock: 1");
    // Its play is off, and its label greys with it.
    const Ref<Node> play = current->Find("Play");
    EXPECT_FALSE(play->Get<CustomToggle>()->IsOn());
    EXPECT_EQ(play->Find("Label")->Get<Text>()->Style().outlineColor, Palette::Get("grey-deep"));
    std::set<std::string> titles;
    for (const Ref<Node>& card : cards) {
        titles.insert(card->Find("Title")->Get<Text>()->GetText());
    }
    EXPECT_EQ(titles.size(), cards.size()) << "each game is told by its name";
    EXPECT_TRUE(play->Find("Label")->IsActiveSelf()) << "the current card's play carries its text";
    EXPECT_FALSE(play->Find("Lock")->IsActiveSelf());
    // Starts at the second card, because only the current game tells how many levels are left. The
    // later ones carry a padlock in place of that line.
    for (size_t i = 1; i < cards.size(); ++i) {
        EXPECT_TRUE(cards[i]->Find("Play/Lock")->IsActiveSelf()) << "card " << i << " is padlocked";
        EXPECT_FALSE(cards[i]->Find("Unlock")->IsActiveSelf()) << "card " << i << " asks for no levels";
    }

    TapNode(play);
    WaitSeconds(0.3f);
    EXPECT_TRUE(ShowsText("Pass more levels to play!"));
    // The message is placed by height, so its distance to the tapped card is compared with its
    // distance to the card below. A message at some fixed height nearer the second card would
    // fail.
    const float warning = Scene::FindFirst<WarningMessageText>()->node->Find("Warning")->Position().y;
    EXPECT_LT(std::abs(warning - current->Position().y), std::abs(warning - cards[1]->Position().y))
        << "the answer stands over the tapped card";
    EXPECT_EQ(System().RequiredLevelCountForCurrentGame(), 1) << "the tap starts nothing";

    // The padlock of a later game shakes at a tap.
    const Ref<Node> lock = cards[1]->Find("Play/Lock");
    TapNode(cards[1]->Find("Play"));
    float turned = 0;
    // Steps frame by frame and keeps the widest angle, because a swinging padlock passes through
    // upright and a single reading could catch it there. The absolute value counts swings to both
    // sides.
    for (int frame = 0; frame < 15; ++frame) {
        turned = std::max(turned, std::abs(lock->LocalRotation()));
        Step();
    }
    EXPECT_GT(turned, 5.0f) << "the padlock swings";
    WaitSeconds(0.3f);
    EXPECT_NEAR(lock->LocalRotation(), 0, 0.01f) << "and comes to rest upright";
}

TEST_F(MiniGamesJourney, EveryCardShowsWhatItsGamePaysAndPastTheEndTheLastGamesComeRoundWithoutRepeats) {
    // At 45 the column reaches past the catalog's list, at 60 it lies wholly in the games that come round.
    for (const int level : {45, 60}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const std::vector<Ref<Node>> cards = OpenTheTab(level);
        ASSERT_EQ(cards.size(), 4u);
        std::set<std::string> titles;
        std::set<std::string> pictures;
        for (size_t i = 0; i < cards.size(); ++i) {
            int rewards = 0;
            // The row also holds reward nodes that are switched off, so only active ones are
            // counted; the number of children would say nothing about what the card shows.
            for (const Ref<Node>& reward : cards[i]->Find("Gifts/Items")->Children()) {
                rewards += reward->IsActiveSelf() ? 1 : 0;
            }
            EXPECT_GT(rewards, 0) << "card " << i << " shows its reward";
            // A set drops duplicates, so two cards with the same title would leave three entries
            // against four cards.
            titles.insert(cards[i]->Find("Title")->Get<Text>()->GetText());
            pictures.insert(cards[i]->Find("Art")->Get<Image>()->GetSprite().Name());
        }
        EXPECT_EQ(titles.size(), cards.size()) << "no game is listed twice";
        EXPECT_EQ(pictures.size(), cards.size()) << "each game has a picture of its own";
        EXPECT_FALSE(pictures.contains("menu/mini_games")) << "a game shows its own picture, not the tab's";
    }
}

TEST_F(MiniGamesJourney, EarlyColumnsNameEveryGameApart) {
    // The first games come twice in the catalog's list, the second time paying more.
    for (const int level : {5, 20}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        std::set<std::string> titles;
        // Each turn starts a new player at the given level. A column that reached both a game and
        // its repeat would leave fewer titles than cards.
        const std::vector<Ref<Node>> cards = OpenTheTab(level);
        for (const Ref<Node>& card : cards) {
            titles.insert(card->Find("Title")->Get<Text>()->GetText());
        }
        EXPECT_EQ(titles.size(), cards.size()) << "no game is listed twice";
    }
}

TEST_F(MiniGamesJourney, TheColumnOfGamesAndItsClosingLineStandAboveTheTabBar) {
    // A full column is required first, because the checks for covered texts below would also hold
    // on a page that shows nothing.
    ASSERT_EQ(OpenTheTab(60).size(), 4u);
    EXPECT_TRUE(IsVisible("MiniGamesPage/UnlockMore"));
    EXPECT_THAT(TextsUnder("MiniGamesPage", "TabBar"), testing::IsEmpty());
    EXPECT_THAT(TextsUnder("MiniGamesPage", "TabBar/TabHighlight"), testing::IsEmpty()) << "the raised tab";
    EXPECT_THAT(TextsUnder("MiniGamesPage", "MiniGamesPage/TitleBar"), testing::IsEmpty());
}

TEST_F(MiniGamesJourney, TheInfoButtonExplainsTheTabAndATapAnywhereBringsItBack) {
    StartAtLevel(12);
    DismissPopUps();
    Tap("MiniGamesTab");
    Tap("MiniGamesPage/TitleBar/Info");
    WaitFor("MiniGamesPage/MiniGamesInfoPanel/Hint");
    WaitSeconds(2);
    TapAt({576, 1000});
    WaitUntilGone("MiniGamesPage/MiniGamesInfoPanel");
    // The last tap belongs to the test: with the info closed, the menu's tabs must work again.
    Tap("HomeTab");
}

TEST_F(MiniGamesJourney, SwipesOverTheInfoLeaveThePagesWhereTheyAreAndATapStillBringsTheMenuBack) {
    // The explanation lives on the tab's own page, among the pages that a swipe turns. Turned away under it, it went
    // with its page and left the menu's mask over every button.
    StartAtLevel(12);
    DismissPopUps();
    Tap("MiniGamesTab");
    Tap("MiniGamesPage/TitleBar/Info");
    WaitFor("MiniGamesPage/MiniGamesInfoPanel/Hint");
    // Two swipes towards the home page, as far as it.
    Drag({100, 160}, {690, 90});
    // This swipe covers 680 across and 780 in height, against 590 and 70 for the first, so the
    // page is tried with a slanting drag as well as a nearly level one.
    Drag({250, 1830}, {930, 1050});
    WaitSeconds(1);
    EXPECT_TRUE(IsVisible("MiniGamesPage/MiniGamesInfoPanel/Hint"));
    EXPECT_EQ(Scene::FindFirst<MenuUIController>()->activeTabType, MenuTabType::MiniGames);
    // The refused swipes must not have used up the closing tap: one tap still has to remove the
    // info and free the menu's buttons.
    TapAt({576, 1000});
    WaitUntilTrue("the menu to take taps", [this] { return CanPress("HomeTab"); }, 3);
}

TEST_F(MiniGamesJourney, AWinThatFillsTheBarPaysTheGameFromTheStageRewardAndTheRewardPopsBackIn) {
    StartAtLevel(40);
    DismissPopUps();
    // Three wins fill the first stage's bar of nine; the third waits for the tab.
    for (int level = 0; level < 3; ++level) {
        System().OnGameStart();
        System().OnGameWin(level, 40);
        // The first two wins are collected at once through the system, which brings the bar to
        // six. The third is left pending with the bar at nine, so the tab has both a game reward
        // and a stage reward to pay out.
        if (level < 2) {
            System().CollectCurrentGameReward();
            System().UpdateData();
        }
    }
    ASSERT_GE(System().Stage().currentScore, System().Stage().targetScore);
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    Tap("MiniGamesTab");
    WaitSeconds(3);
    // The reward must still be pending after three seconds. The collection stops at the full bar
    // until the player acts, unlike a win that leaves the bar unfilled, which the tab collects
    // unaided.
    EXPECT_TRUE(System().IsReadyToCollectReward()) << "the stage reward waits for its collect button";
    const Ref<Node> reward = Scene::Find("MiniGamesPage/Content/Stage/Gifts");
    // Taps the middle of the screen twice a second until nothing is pending, so the test need not
    // know when the collect button appears.
    while (System().IsReadyToCollectReward()) {
        TapAt(Screen::Size() / 2.0f);
        WaitSeconds(0.5f);
    }
    EXPECT_GT(CurrencySystem::Instance()->GetGoldCount(), gold) << "the game's reward comes with the stage reward";
    EXPECT_EQ(System().Stage().currentStage, 1);
    // Catches the new reward while it is still small, so that the frames measured next contain its
    // growth and not the old reward at full size.
    WaitUntilTrue("the next stage's reward to grow in", [&] { return reward->LocalScale().x < 0.5f; });
    // The punch is a brief overshoot past full size. The largest scale over 60 frames shows it,
    // while a reading at the end would find only the resting value.
    float largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        largest = std::max(largest, reward->LocalScale().x);
        Step();
    }
    EXPECT_GT(largest, 1.05f) << "it ends its grow with a punch";
}

TEST_F(MiniGamesJourney, AWinThatWasCutShortIsStillCollectedAfterARestart) {
    ReachTheUnlock();
    EnterPullThePin();
    Pull("PinA");
    // Stops at the moment the win is recorded and does not wait for the menu, so the restart falls
    // between winning and collecting.
    WaitUntilTrue("the win", [] { return System().IsReadyToCollectReward(); });
    KillAndRestart();
    DismissPopUps();
    // Read after the restart and before the tab opens, so a reward paid too early would leave the
    // expected 100 missing.
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    Tap("MiniGamesTab");
    WaitUntilTrue("the collection", [] { return !System().IsReadyToCollectReward(); });
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 100);
    EXPECT_EQ(System().GameIndex(), 1);
}

TEST_F(MiniGamesJourney, LeavingTheMenuMidCollectionKeepsEveryCardWholeForTheNextVisit) {
    // The cards outlive the menu in their pool; what they lend to the page while the win is collected must come back
    // with them: the won card's token flies to the page's bar, the next card's padlock falls over the page.
    using Lent = std::function<Ref<Node>(const std::vector<Ref<Node>>& cards)>;
    const Lent token = [](const std::vector<Ref<Node>>& cards) { return cards[0]->Find("TokenHome/Token"); };
    const Lent padlock = [](const std::vector<Ref<Node>>& cards) { return cards[1]->Find("Play/Lock"); };
    // Each turn leaves the menu at another point of the collection: during the token's flight,
    // then during the later fall of the next card's padlock.
    for (const auto& [what, lent] : {std::pair{"the token", token}, {"the padlock", padlock}}) {
        SCOPED_TRACE(what);
        ReachTheUnlock();
        EnterPullThePin();
        Pull("PinA");
        WaitForScene("Menu");
        WaitUntilTrue("the menu to open on the tab",
                      [] { return Scene::FindFirst<MenuUIController>()->activeTabType == MenuTabType::MiniGames; });
        // Finds the column anew at each call, because the menu scene is left and entered again
        // within the test.
        const auto column = [] { return Scene::Find("MiniGamesPage/Content/Column")->Children(); };
        WaitUntilTrue("the column", [&] { return column().size() == 5; });
        // Taken while the node still sits on its card, as the path from the card no longer leads
        // to it once it is lent out. Its parent is noted at the same time to tell both the
        // departure and the return.
        const Ref<Node> away = lent(column());
        const Ref<Node> home = away->Parent();
        WaitUntilTrue(std::string(what) + " to leave its card", [&] { return away->Parent() != home; });
        // Changes scene in mid-flight and comes back, so the old menu goes away while the node
        // still hangs on its page.
        EnterScene("PullThePin");
        EnterScene("Menu");
        DismissPopUps();
        const int gold = CurrencySystem::Instance()->GetGoldCount();
        Tap("MiniGamesTab");
        WaitUntilTrue("the collection", [] { return !System().IsReadyToCollectReward(); });
        WaitSeconds(3);
        EXPECT_EQ(System().GameIndex(), 1);
        // While the token flies the win is still unpaid, so the next visit adds 100. By the time
        // the padlock falls it has been paid, so the visit adds 0. The name is turned into a
        // string because comparing two character pointers would compare addresses.
        EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + (what == std::string("the token") ? 100 : 0))
            << "a win cut short is collected at the next visit, once";
        // The reference turns false if its node was destroyed along with the page it was lent to.
        // The test stops here then, as the next line reads the node's parent.
        ASSERT_TRUE(away) << what << " went down with the old menu";
        EXPECT_EQ(away->Parent(), home);
        const std::vector<Ref<Node>> cards = column();
        ASSERT_EQ(cards.size(), 5u) << "four games and the closing line";
        // Adding one to the index leaves out the closing line, so cards 0 to 3 are checked. With
        // the game index at 1 they stand for catalog entries 1 to 4.
        for (std::size_t card = 0; card + 1 < cards.size(); ++card) {
            SCOPED_TRACE(card);
            const Ref<Node> tokenHome = cards[card]->Find("TokenHome");
            EXPECT_EQ(tokenHome->Find("Token")->LocalScale(), Vec2(1));
            EXPECT_TRUE(tokenHome->Find("Plus")->IsActiveSelf());
            const int pays = System().Catalog().GetMiniGameInfo(System().GameIndex() + static_cast<int>(card))->token;
            EXPECT_EQ(tokenHome->Find("Token/Count")->Get<Text>()->GetText(), std::to_string(pays));
            EXPECT_EQ(cards[card]->Find("Play/Lock")->IsActiveSelf(), card > 0) << "only the current game is open";
        }
    }
}

TEST_F(MiniGamesJourney, BackFromAWinTheWonCardTakesNoTapWhileItsTokenFliesAndTheColumnKeepsToTheRecord) {
    // The menu opens on the tab for the collection, while its own start waits for the pass. A tap on the won card's
    // play in mid-flight played the won game again, whose quit and skip then moved past the next game unplayed: the
    // tab paid that game's reward and showed a column one game ahead of the record.
    ReachTheUnlock();
    EnterPullThePin();
    Pull("PinA");
    WaitForScene("Menu");
    const auto column = [] { return Scene::Find("MiniGamesPage/Content/Column")->Children(); };
    // The column is looked up before its children are asked for, since it may not be there yet
    // when the first polls run.
    WaitUntilTrue("the column", [&] { return Scene::Find("MiniGamesPage/Content/Column") && column().size() == 5; });
    const Ref<Node> token = column().front()->Find("TokenHome/Token");
    const Ref<Node> home = token->Parent();
    WaitUntilTrue("the token to leave its card", [&] { return token->Parent() != home; });
    // Read while the token is in the air, before the payment, so the 100 is still to come and must
    // arrive exactly once.
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    // Where the finger lands, whether or not the button takes it.
    TapWorld(column().front()->Find("Play")->Position());
    WaitUntilTrue("the collection", [] { return !System().IsReadyToCollectReward(); });
    WaitSeconds(3);
    // The menu's controller is gone if the tap has started a game and changed the scene. Stopping
    // here keeps the card checks from running in the wrong scene.
    ASSERT_TRUE(Scene::FindFirst<MenuUIController>()) << "the tap started nothing";
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 100) << "the won game's reward";
    EXPECT_EQ(System().GameIndex(), 1);
    const std::vector<Ref<Node>> cards = column();
    ASSERT_EQ(cards.size(), 5u) << "four games and the closing line";
    for (std::size_t card = 0; card + 1 < cards.size(); ++card) {
        SCOPED_TRACE(card);
        // The record, meaning the current game index, is the reference: card 0 must show that
        // game, card 1 the one after it, and so on. A column one game ahead would differ in its
        // titles.
        const std::shared_ptr<MiniGameInfo> game =
            System().Catalog().GetMiniGameInfo(System().GameIndex() + static_cast<int>(card));
        EXPECT_EQ(cards[card]->Find("Title")->Get<Text>()->GetText(), Phrases::Get(game->titleKey));
        EXPECT_EQ(cards[card]->Find("TokenHome/Token/Count")->Get<Text>()->GetText(), std::to_string(game->token));
    }
}

TEST_F(MiniGamesJourney, APlayerPastFiftyStaysOnTheTabAndTouchIsHeldOnlyWhileTheCollectionPlays) {
    StartAtLevel(60);
    DismissPopUps();
    System().OnGameStart();
    System().OnGameWin(0, 3);
    // The subscription may outlive the test body, so the handler shares ownership of the text
    // instead of pointing to a local variable.
    auto states = std::make_shared<std::string>();
    CommonSignals::SetInputState.Subscribe([states](bool isOn) { *states += isOn ? "on " : "off "; });
    Tap("MiniGamesTab");
    WaitUntilTrue("the collection", [] { return !System().IsReadyToCollectReward(); });
    // Leaves time for a late signal or a late panel to show up before the checks that none came.
    WaitSeconds(4);
    EXPECT_FALSE(IsVisible("LevelDetailsPanel")) << "no lead back to the main game from level 50 on";
    // The whole sequence is compared, so touch must be held once and released once. A second hold
    // or a stray release would lengthen the text and fail.
    EXPECT_EQ(*states, "off on ");
}

TEST_F(MiniGamesJourney, TheBadgeShowsForAnUnlockedGameUntilTheTabIsOpened) {
    StartAtLevel(31);
    DismissPopUps();
    // The badge is tied to an unlocked game, so the test first makes sure that this player has
    // one.
    ASSERT_EQ(System().RequiredLevelCountForCurrentGame(), 0);
    EXPECT_TRUE(IsVisible("MiniGamesTab/Badge"));
    Tap("MiniGamesTab");
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("MiniGamesTab/Badge"));
    Tap("HomeTab");
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("MiniGamesTab/Badge")) << "the game was seen";
}

} // namespace

namespace {

/// Plays each shipped level in each theme through the pins that solve it, so none is left unsolvable.
class PullThePinLevels : public MiniGamesJourney {
protected:
    // Reaches a game by skipping those before it, and a level by marking those before it as
    // played. Play(1, 2) skips one game and marks levels 0 and 1, so level 2 must open.
    void Play(int gameIndex, int level) {
        StartAtLevel(40);
        DismissPopUps();
        for (int skipped = 0; skipped < gameIndex; ++skipped) {
            System().OnGameSkip(0);
        }
        MiniGamesData& data = System().Data();
        // Emptied first, so that the choice of level rests on nothing but the entries added below.
        data.playedGames.clear();
        for (int earlier = 0; earlier < level; ++earlier) {
            data.AddToPlayedLevels(Type::PullThePin, earlier);
        }
        System().Play();
        WaitForScene("PullThePin");
        WaitUntilTrue("the level to be playing", [] {
            const auto game = PullThePin::GameManager::Instance();
            return game && game->State() == Common::GameState::Playing;
        });
        // A failed assertion here leaves this helper only; the calling test goes on with its next
        // line.
        ASSERT_EQ(PullThePin::GameManager::Instance()->LevelIndex(), level);
    }
};

TEST_F(PullThePinLevels, EveryLevelIsWonInEveryThemeByItsRightPins) {
    // The row is the level and its entries are the pins in pulling order. The third level needs
    // PinA and then PinC.
    const std::vector<std::vector<std::string>> solutions{{"PinA"}, {"PinA"}, {"PinA", "PinC"}};
    for (const int gameIndex : {0, 1}) {
        for (int level = 0; level < static_cast<int>(solutions.size()); ++level) {
            SCOPED_TRACE(testing::Message() << "game " << gameIndex << ", level " << level);
            Play(gameIndex, level);
            for (const std::string& pin : solutions[level]) {
                Pull(pin);
                // Gives the units time to move before the next pin is drawn.
                WaitSeconds(1.5f);
            }
            WaitUntilTrue("the win", [] { return System().IsReadyToCollectReward(); });
            // 40 units at 0.8 need 32 to win, so the score has to reach at least 28; the four
            // below the threshold are allowance.
            EXPECT_GE(PullThePin::GameManager::Instance()->WinScore(),
                      PullThePin::Gameplay::TargetZone::UnitsToWin(40, 0.8f) - 4);
        }
    }
}

TEST_F(PullThePinLevels, TheBoardBearsTheNameOfTheCardThatOpenedIt) {
    std::set<std::string> titles;
    for (const int gameIndex : {0, 1}) {
        Play(gameIndex, 0);
        // The expected title comes from the current game's own entry, so the board is checked
        // against the card's source. The set of literal names after the loop then shows that the
        // two games really differ.
        const std::string title = Phrases::Get(System().CurrentGameInfo()->titleKey);
        EXPECT_EQ(TextOf("PullThePinCanvas/SafeArea/Title"), title);
        titles.insert(title);
    }
    EXPECT_EQ(titles, (std::set<std::string>{"The Gold Vault", "The Deep Mine"})) << "the games of a player at 40";
}

TEST(PullThePinRules, TheCounterAndTheLossFollowTheCountThatStillWins) {
    using PullThePin::Gameplay::TargetZone;
    // One row of the table: the units in the level, the share that wins, and the smallest count
    // that reaches it.
    struct Case {
        int total;
        float target;
        int toWin;
    };
    // 50 at 0.75 wins at 38, not the 37 a floor would show; 41 at 0.8 needs 33.
    for (const Case c : {Case{50, 0.75f, 38}, {50, 0.8f, 40}, {41, 0.8f, 33}, {40, 1.0f, 40}, {44, 0.75f, 33}}) {
        // Exact products must not be rounded up: 50 at 0.8 stays 40. The float 0.8 lies slightly
        // above 0.8, so a ceiling taken in wider precision would give 41.
        EXPECT_EQ(TargetZone::UnitsToWin(c.total, c.target), c.toWin) << c.total << " at " << c.target;
    }
    // The counter shows every unit that landed, also where the share comes back just below the count.
    for (const int total : {40, 44, 50}) {
        // Both ends are included, so an empty zone must show 0 and a full one the whole total.
        for (int landed = 0; landed <= total; ++landed) {
            EXPECT_EQ(TargetZone::UnitsInTarget(total, static_cast<float>(landed) / static_cast<float>(total)), landed)
                << landed << " of " << total;
        }
    }
    // The weights are parts of their sum: 25 * 1/3 is about 8.3 and gives 8, and the last spawner
    // gets the remaining 17, so the shares add up to the total.
    EXPECT_EQ(PullThePin::LevelObject::ShareUnits({1, 2}, 25), (std::vector{8, 17}));
    EXPECT_EQ(PullThePin::LevelObject::ShareUnits({1, 1, 1}, 30), (std::vector{10, 10, 10}));
    // A half goes to the even neighbour, and the last spawner takes the rest.
    EXPECT_EQ(PullThePin::LevelObject::ShareUnits({1, 1}, 5), (std::vector{2, 3}));
    // A quarter of 14 is 3.5, which goes up to 4 twice and leaves 6. Together with the 2.5 above
    // that goes down to 2, this rules out both always rounding halves up and always rounding them
    // down.
    EXPECT_EQ(PullThePin::LevelObject::ShareUnits({1, 1, 2}, 14), (std::vector{4, 4, 6}));
}

} // namespace
