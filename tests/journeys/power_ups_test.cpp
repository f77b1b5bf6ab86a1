/*
 * Plays levels largely through taps and checks what the three power-ups of the bottom bar do to
 * time, dimming, stock, moves, gold and the bar; a last test pops ducks in a watery level. The
 * usual path is a tap on a button to aim, then a tap on the board to fire, which holds
 * Time::Scale() at 0 until the effect has landed. Its return to 1 is the mark from which later
 * waits are measured. Tests empty the board before placing bubbles, so that results rest on known
 * pieces.
 */
#include <functional>

#include "driver/stage.h"
#include "engine/core/frame_loop.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/boosters/explosive.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/level_ui/bars/main_bottom_bar.h"
#include "game/ui/catalogs/game_ui_template_catalog.h"
#include "support/journey.h"

namespace {

// At level 7 two of the three buttons still show a lock, so tests that use all of them start here.
constexpr int ALL_UNLOCKED = 14;
const std::string POWER_UPS[] = {"BottomBar/PopOne", "BottomBar/PopArea", "BottomBar/Shuffle"};

class PowerUps : public Journey {
protected:
    // Clearing comes last because it is the board of the entered level that has to be emptied; the
    // test then places its own bubbles.
    void PlayAt(int level) {
        StartAtLevel(level);
        EnterLevel();
        Stage::Clear();
    }

    // Proves a thaw only after a shot has stopped time. With the scale still at 1 the condition
    // holds at once and the wait ends without having waited.
    void WaitUntilThawed() {
        WaitUntilTrue("the board to move again", [] { return Time::Scale() == 1; });
    }

    static bool IsDimmed() { return GameManager::Instance()->highlightSystem->isShadowMaskActive; }
};

// The moves are read once before the loop, so the three shots together must leave them as they
// were, while each button's own count falls from 3 to 2.
TEST_F(PowerUps, EachDimsThenFreezesTheBoardAndCostsOneItemAndNoMove) {
    PlayAt(ALL_UNLOCKED);
    const int moves = InputManager::Instance()->GetMovesLeft();
    for (const std::string& button : POWER_UPS) {
        SCOPED_TRACE(button);
        Stage::Clear();
        Stage::PlaceRow("rgrg", {-2, 0});
        // The first tap aims and the second calls it off: the dimming goes and the count stays at
        // 3. The third tap below aims again, this time for a real shot.
        Tap(button);
        Tap(button);
        EXPECT_FALSE(IsDimmed());
        EXPECT_EQ(TextOf(button + "/Count"), "3");

        Tap(button);
        EXPECT_TRUE(IsDimmed());
        TapWorld({0, 0});
        EXPECT_EQ(Time::Scale(), 0);
        WaitUntilThawed();
        EXPECT_FALSE(IsDimmed());
        EXPECT_EQ(TextOf(button + "/Count"), "2");
        EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), moves);
    }
}

TEST_F(PowerUps, TheShuffleDealsFreeBubblesInRingsAndIgnoresAPressBesideThem) {
    PlayAt(ALL_UNLOCKED);
    const auto row = Stage::PlaceRow("rbrb", {-2, 0});
    const Ref<Unit> frozen = Stage::Place("bubble_blue", {3, 3}, UnitState::FrozenLocked);
    Tap("BottomBar/Shuffle");
    // The press lands on the frozen bubble, so time keeps running. The shuffle stays aimed, which
    // is why the next press on the row fires it without another tap on the button.
    TapWorld({3, 3});
    EXPECT_EQ(Time::Scale(), 1);

    TapWorld({-2, 0});
    WaitUntilThawed();
    // Four bubbles keep the gust blowing for the few moments by which they leave the whirl one after another.
    EXPECT_NEAR(Scene::Find("Gust")->Get<ParticleSystem>()->Settings().duration, 0.009f, 1e-4f);
    for (const Ref<Unit>& bubble : row) {
        // Comparing two truths checks both directions: blue bubbles must lie left of x = -0.5 and
        // the others must not. Before the shuffle the first bubble is a red one at x = -2, which
        // gives true against false, so a row that was not dealt anew fails.
        EXPECT_EQ(bubble->node->Position().x < -0.5f, bubble->GetUnitIdentity().color == UnitColor::Blue);
    }
    EXPECT_EQ(frozen->node->Position(), Vec2(3, 3));
}

TEST_F(PowerUps, OnlyABoosterBlastPuffsSmokeOverTheBubblesThatItHits) {
    // Smoke may come from either of two pools, so the objects now active in both are added up. The
    // result is a snapshot, and each call counts afresh.
    const auto puffs = [] {
        const Ref<ObjectPoolController>& pools = ObjectPoolController::Instance();
        return pools->GetObjectPool(ObjectType::BoosterTargetPopParticle_1).activeObjects.size() +
               pools->GetObjectPool(ObjectType::BoosterTargetPopParticle_2).activeObjects.size();
    };
    // Places three rows of five, 15 bubbles around the origin, and hands back their references so
    // that a test can ask after them once they are popped.
    const auto placeBlock = [] {
        std::vector<Ref<Unit>> bubbles;
        for (const float y : {-1.0f, 0.0f, 1.0f}) {
            std::ranges::copy(Stage::PlaceRow("rgbyr", {-2, y}), std::back_inserter(bubbles));
        }
        return bubbles;
    };
    PlayAt(ALL_UNLOCKED);

    const std::vector<Ref<Unit>> struck = placeBlock();
    Tap("BottomBar/PopArea");
    TapWorld({0, 0});
    WaitUntilThawed();
    // All 15 must be gone. Otherwise the missing smoke in the next check could simply mean that
    // the strike had hit nothing.
    EXPECT_TRUE(std::ranges::none_of(struck, [](const Ref<Unit>& bubble) { return bubble->IsActiveAndEnabled(); }));
    EXPECT_EQ(puffs(), 0u);

    WaitSeconds(1);
    Stage::Clear();
    const std::vector<Ref<Unit>> blasted = placeBlock();
    // The bomb sits two units below the lowest row and is tapped directly, with no power-up aimed,
    // so the smoke counted afterwards belongs to a booster's blast.
    const Ref<Unit> bomb = Stage::Place("bomb", {0, -3});
    TapWorld({0, -3});
    WaitUntilTrue("the blast", [&] { return !bomb->IsActiveAndEnabled(); });
    EXPECT_GT(puffs(), 0u);
}

TEST_F(PowerUps, TheHammerAndTheSpinnerLeaveEvenWhileAnotherHoldsTheBoardStill) {
    PlayAt(ALL_UNLOCKED);
    Stage::PlaceRow("rgrgrg", {-3, 0});
    const Ref<Node> hammer = Scene::Find("Hammer");
    const Ref<Node> spinner = Scene::Find("WindSpinner");
    // Both nodes are looked up before their first use and kept, since the checks below ask whether
    // they are inactive; a node that was not found must stop the test here.
    ASSERT_TRUE(hammer && spinner);

    Tap("BottomBar/PopOne");
    TapWorld({-3, 0});
    WaitUntilThawed();
    Tap("BottomBar/Shuffle");
    TapWorld({0, 0});
    // An assertion, because the check on the hammer means something only while the shuffle holds
    // time at 0.
    ASSERT_EQ(Time::Scale(), 0);
    WaitSeconds(0.6f);
    // After 0.6 seconds time still stands, yet the hammer must have left. An exit that ran on
    // scaled time would hang until the thaw and fail here.
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_FALSE(hammer->IsActiveInHierarchy());

    WaitUntilThawed();
    Tap("BottomBar/PopArea");
    TapWorld({2, 0});
    ASSERT_EQ(Time::Scale(), 0);
    // The same in the other direction: the shuffle's spinner has to vanish within 0.4 seconds
    // although the strike has stopped time again.
    WaitSeconds(0.4f);
    EXPECT_FALSE(spinner->IsActiveInHierarchy());
}

TEST_F(PowerUps, TheStrikesCentreGoesOnTurningForASecondAfterTheImpact) {
    PlayAt(ALL_UNLOCKED);
    Stage::PlaceRow("rgrg", {-2, 0});
    const Ref<Node> origin = Scene::Find("StrikeOrigin");
    const Ref<Node> rocket = Scene::Find("StrikeRocket");
    ASSERT_TRUE(origin && rocket);

    Tap("BottomBar/PopArea");
    TapWorld({0, 0});
    WaitUntilThawed();
    // At the thaw the rocket has gone but the centre is still there. Two readings of its rotation
    // 0.1 seconds apart show that it turns, and 1.1 seconds after the thaw it must be inactive.
    EXPECT_FALSE(rocket->IsActiveInHierarchy());
    EXPECT_TRUE(origin->IsActiveInHierarchy());
    const float turned = origin->Rotation();
    WaitSeconds(0.1f);
    EXPECT_NE(origin->Rotation(), turned);

    WaitSeconds(1);
    EXPECT_FALSE(origin->IsActiveInHierarchy());
}

TEST_F(PowerUps, TheBottomBarComesBackAtTheHitButAfterTheShuffleOnlyOnceTheSpinnerHasGone) {
    PlayAt(ALL_UNLOCKED);
    const Ref<Node> bar = WaitFor("BottomBar/Bar");
    // The flag tells whether the bar is expected at its resting height, local y = 0, shortly after
    // the thaw; only the shuffle has it still away then.
    const struct {
        std::string button;
        bool isBackAtTheThaw;
    } cases[] = {{"BottomBar/PopOne", true}, {"BottomBar/PopArea", true}, {"BottomBar/Shuffle", false}};
    for (const auto& [button, isBackAtTheThaw] : cases) {
        SCOPED_TRACE(button);
        Stage::Clear();
        Stage::PlaceRow("rgrg", {-2, 0});
        Tap(button);
        TapWorld({-2, 0});
        WaitUntilThawed();
        WaitSeconds(0.2f);
        // Read 0.2 seconds after the thaw. Comparing with the flag also fails a bar that returns
        // too early after the shuffle. By 0.5 seconds, at the next reading, it must be back in all
        // three cases.
        EXPECT_EQ(bar->LocalPosition().y == 0, isBackAtTheThaw);
        WaitSeconds(0.3f);
        EXPECT_EQ(bar->LocalPosition().y, 0);
        // Lets the effects of this power-up run out before the next round clears the board and
        // aims another.
        WaitSeconds(1);
    }
}

TEST_F(PowerUps, WithNoneOwnedThePurchasePanelOpens) {
    PlayAt(ALL_UNLOCKED);
    // Three is the starting stock, as the counts in the other tests show, so this leaves none.
    InventorySystem::Instance()->DecreaseInventoryItem(InventoryItemType::PopOne, 3, CurrencyChangeSource::PowerUpBar,
                                                       false);
    Tap("BottomBar/PopOne");
    WaitFor("ExtraBoosterPanel");
    EXPECT_EQ(TextOf("ExtraBoosterPanel/Price"), "1900");
    EXPECT_FALSE(PowerUpController::Instance()->IsPowerInUse());
}

// A gold short of the price opens the store and the panel comes back after it; paying the price buys three, and the
// level goes on without the level details.
TEST_F(PowerUps, ThreeSpreadBlastsCostTheirPriceAndAPurseOneShortVisitsTheStore) {
    PlayAt(ALL_UNLOCKED);
    const Ref<InventorySystem>& inventory = InventorySystem::Instance();
    // Takes away whatever is owned, so the purchase below has to end at exactly three from an
    // empty stock.
    inventory->DecreaseInventoryItem(InventoryItemType::PopArea,
                                     inventory->GetInventoryItemCount(InventoryItemType::PopArea),
                                     CurrencyChangeSource::PowerUpBar, false);
    const auto setGold = [](int gold) {
        CurrencySystem::Instance()->SetGoldCount(gold, CurrencyChangeSource::Unknown);
    };
    setGold(3899);
    Tap("BottomBar/PopArea");
    EXPECT_EQ(TextOf("ExtraBoosterPanel/Price"), "3900");
    Tap("ExtraBoosterPanel/Buy");
    // The store has to be open for this tap to find its button. Closing it must bring the panel
    // back with neither gold nor stock changed.
    Tap("StorePage/Close");
    WaitFor("ExtraBoosterPanel/Buy");
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), 3899);
    EXPECT_EQ(inventory->GetInventoryItemCount(InventoryItemType::PopArea), 0);

    // Now the purse matches the price: 3900 - 3900 leaves 0 gold, and the stock goes from 0 to 3.
    setGold(3900);
    Tap("ExtraBoosterPanel/Buy");
    WaitUntilGone("ExtraBoosterPanel");
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), 0);
    EXPECT_EQ(inventory->GetInventoryItemCount(InventoryItemType::PopArea), 3);
    // Visibility is read at a single moment, so the pause gives a panel that opens late the time
    // to show itself.
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("LevelDetailsPanel"));
    EXPECT_FALSE(CommandManager::IsThereAnyCommandInFlow());
}

TEST_F(PowerUps, AClickIsRefusedWhileTheCameraMovesOrNoMoveIsLeft) {
    struct Case {
        const char* name;
        // Sets the obstacle up when given true and lifts it when given false.
        std::function<void(bool)> hold;
    };
    const Case cases[] = {
        {"camera moving", [](bool on) { GameManager::Instance()->cameraController->isMoving = on; }},
        {"no move left", [](bool on) { InputManager::Instance()->SetMovesLeft(on ? 0 : 20); }},
    };
    PlayAt(ALL_UNLOCKED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(true);
        Tap("BottomBar/PopOne");
        EXPECT_FALSE(PowerUpController::Instance()->IsPowerInUse());
        EXPECT_FALSE(IsDimmed());
        EXPECT_EQ(TextOf("BottomBar/PopOne/Count"), "3");
        // Without lifting it, the next case would be refused for the previous reason and prove
        // nothing about its own.
        c.hold(false);
    }
}

TEST_F(PowerUps, TheHammerUnlocksBeforeTheOthers) {
    PlayAt(7);
    EXPECT_FALSE(IsVisible("BottomBar/PopOne/Lock"));
    EXPECT_TRUE(IsVisible("BottomBar/PopArea/Lock"));
    EXPECT_TRUE(IsVisible("BottomBar/Shuffle/Lock"));
}

// The game is started once, but each round enters the level anew because it ends in the menu.
// There is deliberately no wait for the thaw: the level is left right after the shot, and the menu
// must still find the scale at 1.
TEST_F(PowerUps, LeavingInTheMiddleOfOneLetsTimeRunAgain) {
    StartAtLevel(ALL_UNLOCKED);
    for (const std::string& button : POWER_UPS) {
        SCOPED_TRACE(button);
        EnterLevel();
        Stage::Clear();
        Stage::PlaceRow("rgrg", {-2, 0});
        Tap(button);
        TapWorld({0, 0});
        GameManager::Instance()->GoToMainMenu(true);
        WaitForScene("Menu");
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(PowerUpController::Instance()->IsPowerInUse());
    }
}

TEST_F(PowerUps, OnTheIslandTheFooterAndItsPlantsDimWhileOneIsAimed) {
    // The fourth round of replays plays on the island, whose footer is a prefab of several sprites; a long screen
    // has room for it.
    Launch({.level = ALL_UNLOCKED, .display = {9, 20}});
    DismissPopUps();
    // The first launch is needed to learn the size of a round. With 50 levels in one, the index
    // below becomes 3 * 50 + 1 = 151, past three full rounds. The preferences are written before
    // the restart so that the game comes up with them.
    const int perRound = static_cast<int>(LevelManager::Instance()->ultimateModeLevelIndexes.size());
    QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, UserDataController::Instance()->levelCount);
    QZPlayerPrefs::SetInt(PlayerprefKeys::ultimateModeLevelIndex, 3 * perRound + 1);
    QZPlayerPrefs::SetEnum(PlayerprefKeys::levelIndexType, LevelIndexType::Ultimate);
    Restart();
    DismissPopUps();
    EnterLevel();
    Stage::Clear();
    Stage::PlaceRow("rgrg", {-2, 0});
    const Ref<Footer> footer = Scene::Find("LevelFooter")->GetInChildren<Footer>();
    ASSERT_EQ(GameUiTemplateCatalog::Instance()->CurrentTemplate().environmentType, EnvironmentType::Island);
    ASSERT_TRUE(footer);
    // Collects the colours anew at each call, so the same lambda serves for the dimmed and the
    // restored footer.
    const auto colours = [&] {
        std::vector<Color> found;
        for (const Ref<SpriteRenderer>& renderer : footer->node->GetAllInChildren<SpriteRenderer>()) {
            found.push_back(renderer->GetColor());
        }
        return found;
    };
    ASSERT_EQ(colours().size(), 3u) << "the sand and both plants";

    Tap(POWER_UPS[0]);
    EXPECT_TRUE(IsDimmed());
    for (const Color colour : colours()) {
        // A default Color is the undimmed tint here: while aiming every sprite must differ from
        // it, and after the second tap has called the aim off every sprite must equal it again.
        EXPECT_NE(colour, Color());
    }
    Tap(POWER_UPS[0]);
    EXPECT_FALSE(IsDimmed());
    for (const Color colour : colours()) {
        EXPECT_EQ(colour, Color());
    }
}

using WateryLevel = Journey;

TEST_F(WateryLevel, EachDuckRaisesCameraAndBarUntilTheLevelIsWonWithoutGold) {
    constexpr int DUCKS = 6;
    StartAtLevel(ALL_UNLOCKED);
    EnterScene("WateryLevel-1");
    WaitUntilPlaying();
    const Ref<GameManager> game = GameManager::Instance();
    const Ref<Slider> bar = WaitFor("WaterBar")->Get<Slider>();
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    // Places the duck where the camera is now, since the camera climbs with each one, then marks
    // and pops it as a rocket would. The game state is checked by hand because no move was played.
    const auto popDuck = [&] {
        const Ref<Unit> duck = Stage::Place("duck", game->cameraController->node->Position());
        duck->SetChecked(true, PopResource::Rocket);
        Explosive::PopTarget(duck, PopResource::Rocket);
        game->CheckGameState();
    };

    Stage::Clear();
    // Stops at five of six ducks, so the level must still be running. After the third, for
    // example, the camera stands at 1.5 * 3 = 4.5 and the bar at 3 / 6 = 0.5.
    for (int ducks = 1; ducks < DUCKS; ++ducks) {
        popDuck();
        WaitSeconds(2.2f);
        EXPECT_NEAR(game->cameraController->node->Position().y, 1.5 * ducks, 0.01);
        EXPECT_NEAR(bar->Value(), double(ducks) / DUCKS, 0.01);
        EXPECT_FALSE(game->IsGameFinished());
    }
    popDuck();
    WaitUntilTrue("the win", [&] { return game->IsGameStatusMatch(GameStatus::Success); });
    // Gives a late payout time to arrive before the gold is compared with the amount at the start.
    WaitSeconds(5);
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold);
}

} // namespace
