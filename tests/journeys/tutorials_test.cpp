/*
 * Plays the guided levels by following the hand and checks what each guide lets through, what it
 * costs in moves and how it ends. The helpers read the game's singletons afresh: the hand gives
 * the place to tap, the highlight system tells which pieces are lit, and the input manager gives
 * the moves. A step has to be on show before its pieces are read, so the helpers wait for the hand
 * first. One case walks the script objects alone, without a level. The later cases cover guides
 * that must show once, show again or stay away, across restarts and changes of scene.
 */
#include "driver/stage.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/ui/image.h"
#include "game/economy/game_economy.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/colored/bubble.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/tutorials/starter/scripts.h"
#include "game/tutorials/starter/tutorial_manager.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

namespace {

class Tutorials : public Journey {
protected:
    // Derived from the two counters: with 20 moves in total and 17 left, 3 were made.
    static int MovesMade() {
        return InputManager::Instance()->totalMoveCount - InputManager::Instance()->GetMovesLeft();
    }
    // This is the controller's own list, not a copy, so its order and length change as pieces come
    // and go. Indexes into it hold only for the moment.
    static const std::vector<Ref<Unit>>& Pieces() { return UnitsController::Instance()->allActiveUnits; }

    // Works on a copy, so erasing the unlit pieces leaves the controller's list alone. The lit
    // ones keep their order.
    static std::vector<Ref<Unit>> Lit() {
        std::vector<Ref<Unit>> lit = Pieces();
        std::erase_if(lit, [](const Ref<Unit>& unit) {
            return !GameManager::Instance()->highlightSystem->IsHighlightedObject(unit);
        });
        return lit;
    }

    /// Returns as soon as the level's scene has loaded.
    void Open(int level, const std::string& variant = "") {
        StartAtLevel(level);
        // The variant is appended to the scene's name: level 2 with "-TestB" opens
        // "Level-2-TestB".
        EnterScene(fmt::format("Level-{}{}", level, variant));
    }

    // The position is read again after the pause, when the hand has had time to settle. The hand
    // must still be pointing then, as the value is taken without another check.
    Vec2 WaitForHand() {
        WaitUntilTrue("the hand", [] { return GuideHandController::Instance()->PointedPosition().has_value(); }, 15);
        WaitSeconds(0.3f);
        return *GuideHandController::Instance()->PointedPosition();
    }

    void FollowHand() {
        TapWorld(WaitForHand());
        // Gives the guide a moment to take the tap, before a following call looks for the hand
        // again.
        WaitSeconds(0.1f);
    }

    // The member counts from 0 and must be below the group's size; the assertion on the size keeps
    // the index in range. When it fails, it leaves only this helper, and the calling test goes on.
    void TapMemberOfLitGroup(int member, int groupSize) {
        WaitForHand();
        ASSERT_EQ(std::ssize(Lit()), groupSize);
        TapWorld(Lit()[member]->node->Position());
    }

    // Expects the booster to be the first piece in the list and the hand to be on it. The moves
    // given are the level's total so far, with the firing included. The level must still be
    // unfinished afterwards, with its settings within reach again.
    void FireAndExpectFreePlay(BoosterType type, int movesMade) {
        const Vec2 hand = WaitForHand();
        const Ref<Booster> booster = Pieces().front().As<Booster>();
        ASSERT_TRUE(booster);
        EXPECT_EQ(booster->boosterType, type);
        EXPECT_LT(Distance(hand, booster->node->Position()), 0.5f);
        TapWorld(hand);
        WaitUntilPlaying();
        EXPECT_EQ(MovesMade(), movesMade);
        EXPECT_FALSE(GameManager::Instance()->IsGameFinished());
        EXPECT_TRUE(CanPress("SettingsButton"));
    }
};

TEST_F(Tutorials, TheFirstLevelTeachesAGroupTheGoalsAndARocket) {
    Open(1);
    WaitForHand();
    // The last piece is not one the guide asks for, so tapping it must not cost a move.
    TapWorld(Pieces().back()->node->Position());
    EXPECT_EQ(MovesMade(), 0);
    TapMemberOfLitGroup(2, 3);

    WaitFor("GoalWell/Arrow");
    // This tap comes as soon as the arrow shows and is ignored. The same tap a second later ends
    // the step.
    TapWorld({0, 0});
    WaitSeconds(1);
    EXPECT_TRUE(IsVisible("GoalWell/Arrow")) << "A tap in the first second must not end the step";
    TapWorld({0, 0});

    TapMemberOfLitGroup(3, 4);
    // Three moves: the group of three, the group of four and the rocket itself.
    FireAndExpectFreePlay(BoosterType::HorizontalRocket, 3);
    EXPECT_FALSE(IsVisible("TutorialPanel"));
}

TEST_F(Tutorials, SettingsAskedForDuringTheFirstGuideOpenAfterItAndATapBesideThemGivesTheLevelBack) {
    Open(1);
    TapMemberOfLitGroup(2, 3);
    WaitFor("GoalWell/Arrow");
    WaitSeconds(1);
    // The cog answers in the moment between the goals and the next step.
    TapWorld({0, 0});
    // The request is remembered instead of dropped: the panel stays away through the remaining two
    // steps and opens when the tutorial is no longer active.
    Tap("SettingsButton");
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("SettingsPanel/Music")) << "the guide goes first";

    TapMemberOfLitGroup(3, 4);
    FollowHand();
    WaitUntilTrue("the guide's end", [] { return !GameManager::Instance()->tutorialManager->isActive; });
    WaitFor("SettingsPanel/Music");

    // What waits for the level closes the settings with a tap beside them, as a player would.
    WaitUntilPlaying();
    EXPECT_FALSE(GameManager::Instance()->tutorialManager->isActive);
    EXPECT_FALSE(IsVisible("SettingsPanel/Music"));
    // Read after the guide, so that the next turn shows that normal play counts exactly one move.
    const int movesMade = MovesMade();
    PlayTurn();
    EXPECT_EQ(MovesMade(), movesMade + 1);
}

TEST_F(Tutorials, TheMascotTellsAFreshMessageWithABabbleThatFallsSilent) {
    Open(1);
    const auto babbles = [] {
        int count = 0;
        for (const PlayedSound& sound : AudioListener::History()) {
            count += sound.name.starts_with("ZubTalk") ? 1 : 0;
        }
        return count;
    };
    WaitFor("TutorialPanel");
    WaitSeconds(1.5f);
    EXPECT_GE(babbles(), 1);
    // By now the babble has had its time. The count must then hold for three more seconds with the
    // panel still open, so the silence is not due to the message closing.
    WaitSeconds(3);
    const int told = babbles();
    WaitSeconds(3);
    EXPECT_TRUE(IsVisible("TutorialPanel"));
    EXPECT_EQ(babbles(), told);
}

/// The parameter is the member of the lit group that the player taps.
class EveryChoice : public Tutorials, public testing::WithParamInterface<int> {};

TEST_P(EveryChoice, MakesACrossRocketInTheSecondLevelAndABombInTheThird) {
    Open(2);
    // The parameter runs from 0 to 3, and the remainder folds it into smaller groups: 3 becomes
    // member 1 of the pair, and member 0 of the group of three in the next level.
    TapMemberOfLitGroup(GetParam(), 4);
    TapMemberOfLitGroup(GetParam() % 2, 2);
    FireAndExpectFreePlay(BoosterType::CrossRocket, 3);

    WinLevel();
    WaitForScene("Level-3");
    TapMemberOfLitGroup(GetParam() % 3, 3);
    FireAndExpectFreePlay(BoosterType::Bomb, 2);
}

// The range leaves out its end, so the players tap members 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Tutorials, EveryChoice, testing::Range(0, 4));

TEST_F(Tutorials, TheSplitTestsScriptGoesOnWhenTheRocketsHaveMergedBeforeItWaitsForThem) {
    Open(2, "-TestB");
    WaitForHand();
    const Ref<Booster> lower = Pieces()[0].As<Booster>();
    const Ref<Booster> upper = Pieces()[1].As<Booster>();
    // Moving the two boosters next to each other makes them merge while the script is still at its
    // first step. It must later pass its waiting step although the merge is long over.
    lower->node->SetPosition({0, 4});
    upper->node->SetPosition({0, 5});
    WaitUntilTrue("the merge", [] { return Stage::Count("rocket_cross") == 1; }, 2);
    WaitSeconds(2);
    TapMemberOfLitGroup(0, 2);
    WaitSeconds(1);
    EXPECT_TRUE(ShowsText("cross rocket"));
    WaitUntilPlaying();
    EXPECT_EQ(MovesMade(), 2);
}

TEST_F(Tutorials, NoStarterTutorialFromTheFourthLevelOn) {
    Open(4);
    // Ends on either outcome, a hand or free play, so a tutorial that does start fails at the
    // checks below and not by running out of time. The game manager may not exist yet while the
    // scene loads, hence the null check.
    WaitUntilTrue("the level or its tutorial", [] {
        const Ref<GameManager> game = GameManager::Instance();
        return GuideHandController::Instance()->PointedPosition().has_value() ||
               (game && game->IsGameStatusMatch(GameStatus::Playing) && InputManager::Instance()->isActive &&
                !game->tutorialManager->isActive);
    });
    // Leaves time for a guide that would start late.
    WaitSeconds(1.5f);
    EXPECT_FALSE(GameManager::Instance()->tutorialManager->isActive);
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition());
}

TEST(StarterScripts, WalkTheirStepsInOrderAndStopOnTheLast) {
    // Collects the steps until NextStep returns false, then checks that a further call changes
    // nothing and that Initialize goes back to the first step. A script with a single step gets
    // false at once.
    const auto walk = [](StarterTutorial::Tutorial& script) {
        script.Initialize(nullptr);
        std::vector<std::string> steps{script.GetStepString()};
        while (script.NextStep()) {
            steps.push_back(script.GetStepString());
        }
        EXPECT_FALSE(script.NextStep());
        EXPECT_EQ(script.GetStepString(), steps.back()) << "the last step stays";
        script.Initialize(nullptr);
        EXPECT_EQ(script.GetStepString(), steps.front()) << "initialised again, it starts over";
        return steps;
    };
    StarterTutorial::BubblePopTutorial bubbles;
    EXPECT_THAT(walk(bubbles), testing::ElementsAre("PopBubbles", "FocusOnObjectives", "CreateHorizontalRocket",
                                                    "PopHorizontalRocket"));
    StarterTutorial::CrossRocketTutorial cross;
    EXPECT_THAT(walk(cross), testing::ElementsAre("CreateHorizontalRocket", "PopBubbles", "WaitForMergingBoosters",
                                                  "PopCrossRocket"));
    StarterTutorial::CrossRocketTutorialV2 crossV2;
    EXPECT_THAT(walk(crossV2), testing::ElementsAre("PopBubbles", "WaitForMergingBoosters", "PopCrossRocket"));
    StarterTutorial::BombTutorial bomb;
    EXPECT_THAT(walk(bomb), testing::ElementsAre("PopBubbles", "WaitForMergingBoosters", "PopBomb"));
    StarterTutorial::HiveTutorial hive;
    EXPECT_THAT(walk(hive), testing::ElementsAre("PopBubbles"));
}

TEST_F(Tutorials, LeavingALevelEndsItsTutorial) {
    // One level with a starter tutorial and one that teaches a power-up, both left while the hand
    // is showing.
    for (const int level : {1, 6}) {
        Open(level);
        WaitForHand();
        EnterScene("Menu");
        DismissPopUps();
        EXPECT_FALSE(GuideHandController::Instance()->PointedPosition());
        EXPECT_FALSE(IsVisible("TutorialPanel"));
        EXPECT_FALSE(GameManager::Instance()->tutorialManager->isActive);
        EnterLevel();
    }
}

struct PowerUpLesson {
    int level;
    InventoryItemType item;
    // Taps that the hand asks for after the one on the power-up itself.
    int tapsOnField;
    // Moves spent by the end of the lesson. Only the shuffle's costs one.
    int movesMade;
};

class PowerUpLevel : public Tutorials, public testing::WithParamInterface<PowerUpLesson> {};

TEST_P(PowerUpLevel, TeachesItsPowerUpForFree) {
    const auto [level, item, tapsOnField, movesMade] = GetParam();
    StartAtLevel(level);
    DismissPopUps();
    // With none in stock, the use in the lesson has to come from the guide. The count is still 0
    // at the end, so nothing was given or taken.
    InventorySystem::Instance()->SetInventoryItemCount(item, 0, Gifts::ConsumableItemAmountType::CountBased);
    EnterScene(fmt::format("Level-{}", level));

    const Vec2 hand = WaitForHand();
    const Ref<PowerUp> powerUp = PowerUpController::Instance()->GetPowerUp(item);
    EXPECT_LT(Distance(hand, powerUp->node->Position()), 0.1f);
    EXPECT_EQ(WaitFor(EnumName(item) + "/Badge")->Get<Image>()->GetSprite(), Sprite::Named("pieces/badge_infinity"));
    // The hand is on the power-up, so a tap on the field is not taken.
    TapWorld({0, -4});
    EXPECT_EQ(MovesMade(), 0);
    // The first tap picks the power-up, and the loop then follows the hand across the field.
    FollowHand();
    for (int tap = 0; tap < tapsOnField; ++tap) {
        FollowHand();
    }

    WaitUntilTrue("the last message", [this] { return ShowsText("free"); }, 15);
    WaitSeconds(1);
    EXPECT_TRUE(IsVisible("TutorialPanel"));
    TapAt({20, 1000});
    EXPECT_FALSE(IsVisible("TutorialPanel"));
    EXPECT_EQ(powerUp->GetCount(), 0);
    EXPECT_EQ(MovesMade(), movesMade);

    // The free use is over and the stock is empty, so tapping the power-up again does not select
    // it.
    Tap("BottomBar/" + EnumName(item));
    EXPECT_EQ(powerUp->GetState(), PowerUpState::ReadyToUse);
}

// The last argument names each case after its item. Such names must differ, so a second lesson for
// the same item would need another naming.
INSTANTIATE_TEST_SUITE_P(Tutorials, PowerUpLevel,
                         testing::Values(PowerUpLesson{6, InventoryItemType::PopOne, 1, 0},
                                         PowerUpLesson{9, InventoryItemType::PopArea, 1, 0},
                                         PowerUpLesson{12, InventoryItemType::Shuffle, 2, 1}),
                         [](const auto& lesson) { return EnumName(lesson.param.item); });

TEST_F(Tutorials, TheShuffleSkipsItsGroupWhenNoBluesTouch) {
    Open(12);
    WaitForHand();
    Stage::Clear();
    // One blue and two greens leave no blue group to show. The hand is followed twice here, where
    // the full lesson takes three taps.
    Stage::PlaceRow("bgg", {0, 0});
    FollowHand();
    FollowHand();
    WaitUntilTrue("the last message", [this] { return ShowsText("big groups"); }, 15);
    EXPECT_FALSE(GameManager::Instance()->highlightSystem->isShadowMaskActive);
}

TEST_F(Tutorials, TheCratesGuideShowsUntilItsLevelIsWon) {
    const auto waitForGuide = [this] {
        WaitUntilTrue("the guide", [this] { return ShowsText("next to a crate"); }, 15);
    };
    Open(5);
    waitForGuide();
    // A loss does not use up the guide: it shows again when the level is next entered.
    LoseLevel();
    WaitFor("ContinuePanel");
    EnterScene("Menu");
    EnterScene("Level-5");
    waitForGuide();

    WinLevel();
    WaitFor("SuccessPanel");
    // The restart makes sure that the win is remembered beyond the running game.
    Restart();
    // At the hammer's level no guide shows in any case.
    WaitForScene("Menu");
    EnterScene("Level-6");
    WinLevel();
    WaitFor("SuccessPanel");
    EnterScene("Level-5");
    // Once the level takes clicks, a guide that was still due would be holding the player up.
    WaitUntilTrue("play", [] { return InputManager::Instance()->IsReadyForClick(); }, 15);
    EXPECT_FALSE(ShowsText("next to a crate"));
}

TEST_F(Tutorials, TheTouchThatEndsTheBoostersIntroductionCanPickOne) {
    StartAtLevel(8);
    DismissPopUps();
    Tap("PlayButton");
    WaitFor("BoosterNote");
    EXPECT_FALSE(CanTap("LevelDetailsPanel/Play"));
    // One touch does two things: it closes the note and picks the bomb. The bomb found on the
    // board at the end proves the second.
    Tap("LevelDetailsPanel/Bomb");
    EXPECT_FALSE(IsVisible("BoosterNote"));

    Tap("LevelDetailsPanel/Play");
    WaitUntilPlaying();
    EXPECT_EQ(Stage::Count("bomb"), 1);
}

TEST_F(Tutorials, AVoucherForMovesIsExplainedOnce) {
    Open(7);
    // Two vouchers, so that one is left for the second loss after the first is spent on playing
    // on.
    GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::ExtraMoves, 2), {});
    LoseLevel();
    WaitUntilTrue("the speech", [this] { return ShowsText("5 more moves for free"); }, 15);
    // The season pass's character says it. It comes in with a wave that hands it over to its idle by itself.
    const Ref<Node> speaker = FindVisible("DialogBox/Speaker/ZudOrivCharacter");
    ASSERT_TRUE(speaker);
    WaitUntilTrue("the character's idle", [&] { return speaker->Get<Animator>()->CurrentState() == "Idle"; });
    Tap("ContinuePanel/PlayOn");
    WaitUntilPlaying();
    EXPECT_EQ(InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::ExtraMoves), 1);

    EnterScene("Menu");
    EnterLevel();
    LoseLevel();
    WaitFor("ContinuePanel/Coupon");
    // The coupon is offered again, but the speech is not. The wait gives it time to appear if it
    // were still to come.
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("DialogBox"));
}

} // namespace
