/*
 * Plays small levels written out as text and checks what their content does: zones and the
 * camera's way between them, goals, padlocks, chains, covers and the supply of pieces. A test
 * loads its level through the fixture, acts on it where needed by a tap or a call to the level's
 * managers, and lets time run until the awaited change shows. The helpers read the running level's
 * singletons anew at each call, so they need a loaded level and their answers hold for that moment
 * alone. What a test follows across a change, such as a body or a padlock, it takes as a Ref
 * beforehand.
 */
#include "driver/bot.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/services/service.h"
#include "game/foundation/constants.h"
#include "game/level/content/chains/chain.h"
#include "game/level/content/goals/goal_ui.h"
#include "game/level/content/goals/padlock.h"
#include "game/level/content/level_builder.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/content/zones/game_zone.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"
#include "game/startup/loading/loading_manager.h"
#include "standins/counting_haptics.h"
#include "support/own_level.h"

namespace {

// The camera's height at the second zone. Zones lie one below the other with the first near 0, so
// a greater height means an earlier zone.
constexpr float SECOND_ZONE = -22;

// Filters a copy, so the controller's own list stays whole. The result is empty when no active
// piece has the id.
std::vector<Ref<Unit>> Pieces(const std::string& id) {
    std::vector<Ref<Unit>> pieces = UnitsController::Instance()->allActiveUnits;
    std::erase_if(pieces, [&](const Ref<Unit>& unit) { return unit->Template()->unitID != id; });
    return pieces;
}

/// What the endless supply will drop next, in order.
std::vector<UnitIdentity> NextInStack() {
    std::vector<UnitIdentity> next;
    // Only the identities are copied out; the stack is left as it is, so looking ahead does not
    // change what drops.
    for (const UnitIdentityWithUnitState& item : LevelManager::Instance()->unitsSpawner->dynamicSpawner->randomStack) {
        next.push_back(item.unitIdentity);
    }
    return next;
}

/// The pieces of a kind that the try has dealt so far, on the field and still to come, whatever their order.
std::size_t Dealt(UnitType type, UnitColor color) {
    const auto isOfKind = [&](const UnitIdentity& identity) {
        return identity.GetUnitType() == type && identity.GetColor() == color;
    };
    const auto& field = UnitsController::Instance()->allActiveUnits;
    // A piece that drops between two calls passes from the second count to the first, so the sum
    // does not depend on how far the supply has got.
    return std::ranges::count_if(field, [&](const Ref<Unit>& unit) { return isOfKind(unit->GetUnitIdentity()); }) +
           std::ranges::count_if(NextInStack(), isOfKind);
}

float CameraHeight() {
    return Camera::View().Center().y;
}

class LevelContentJourney : public OwnLevel {
protected:
    // Taps the first match in the controller's order. With no such piece, at() throws and ends the
    // test instead of tapping an empty place.
    void TapPiece(const std::string& id) { TapWorld(Pieces(id).at(0)->node->Position()); }
};

} // namespace

TEST_F(LevelContentJourney, TheCameraTravelsUpToTheFirstZoneAndThenBubblesFall) {
    Load("{moves: 20, goals: {red: 99}, colors: [red, blue], limit: 30, zones: [{gate: {red: 9}}, {}]}");
    // The opening shows the gated way from below: half a second in, the camera still stands at the
    // second zone, before it travels up.
    WaitSeconds(0.5f);
    EXPECT_FLOAT_EQ(CameraHeight(), SECOND_ZONE);
    WaitUntilTrue("the camera to arrive", [] { return CameraHeight() > -1; });
    // Checked as soon as the camera is back above -1: the supply must wait for it, and only then
    // fill the field up to the limit of 30.
    EXPECT_TRUE(UnitsController::Instance()->allActiveUnits.empty());
    WaitSeconds(4);
    EXPECT_EQ(UnitsController::Instance()->allActiveUnits.size(), 30);
}

TEST_F(LevelContentJourney, TheGoalCountFallsWithEachLandingAndEndsInATick) {
    Play("{moves: 20, goals: {red: 3, blue: 99}, colors: [blue], limit: 3, place: {put: red, count: 3}}");
    const Ref<GoalUI> item = LevelManager::Instance()->GetCurrentLevel()->goals[0]->listener.As<GoalUI>();
    const auto& haptics = dynamic_cast<const CountingHaptics&>(Service<Haptics>());
    // Counted before the tap, so that only the ticks of this pop are judged below, whatever came
    // before them.
    const int ticks = haptics.ImpactCount(HapticImpact::Selection);
    TapPiece("bubble_red");
    // The goal is complete with the pop itself, while its text still says 3: the shown count
    // follows the landings, which come later.
    WaitUntilTrue("the pop", [&] { return item->goal->IsCompleted(); });
    EXPECT_EQ(item->scoreText->GetText(), "3");
    EXPECT_FALSE(IsVisible("Goal1/Tick"));

    std::vector<std::string> counts{"3"};
    // Notes the text after each frame, and only when it changed. Three separate landings give 3 2
    // 1 0, while two in one frame give 3 1 0, hence at least three entries below.
    aroundFrame = [&](const auto& runFrame) {
        runFrame();
        if (item->scoreText->GetText() != counts.back()) {
            counts.push_back(item->scoreText->GetText());
        }
    };
    WaitFor("Goal1/Tick");
    // The hook refers to this test's locals, so it must not outlive them and run in a later frame.
    aroundFrame = nullptr;
    // Pieces that land in the same frame bring it down together.
    EXPECT_GE(counts.size(), 3) << fmt::format("{}", fmt::join(counts, " "));
    EXPECT_EQ(counts.back(), "0");
    // The texts are compared as strings, which orders them as numbers only because each is a
    // single digit.
    EXPECT_TRUE(std::ranges::is_sorted(counts, std::greater())) << fmt::format("{}", fmt::join(counts, " "));
    EXPECT_EQ(AudioListener::TimesPlayed("GoalCompleted"), 1);
    EXPECT_EQ(haptics.ImpactCount(HapticImpact::Selection), ticks + 3) << "a faint tick as each piece lands";
    EXPECT_TRUE(Pieces("bubble_red").empty());
    EXPECT_EQ(Pieces("bubble_blue").size(), 3);
}

TEST_F(LevelContentJourney, AFilledPadlockOpensTheWayToTheNextZoneAndNoFurther) {
    Play(R"(
moves: 20
goals: {green: 99}
zones:
  - {colors: [blue], fill: 4, gate: {red: 3}, place: {put: red pinned, at: [0, 6], count: 3}}
  - {colors: [green], limit: 140, gate: {green: 90}, place: {put: tnt, at: [0, 0]}}
  - {colors: [green]}
)");
    const Ref<Padlock> padlock = LevelManager::Instance()->GetCurrentGameZone()->padlocks.at(0);
    EXPECT_EQ(padlock->node->Parent(), LevelManager::Instance()->GetCurrentGameZone()->node);
    const Ref<Body> waiting = Pieces("tnt").at(0)->GetRigidbody();
    EXPECT_FALSE(waiting->IsSimulated());
    // Two gates stand between the three zones, each on two chains: 4 now, and 2 once the first
    // gate has opened.
    EXPECT_EQ(Scene::FindAll<Chain>().size(), 4);

    TapPiece("bubble_red");
    WaitUntilTrue("the shackle to turn", [&] { return padlock->node->Find("Shackle")->LocalRotation() > 59; });
    WaitUntilTrue("the next zone", [] { return std::abs(CameraHeight() - SECOND_ZONE) < 0.01f; });
    EXPECT_EQ(Scene::FindAll<Chain>().size(), 2);
    EXPECT_EQ(AudioListener::TimesPlayed("ChainBreak"), 1);

    // Time enough to go on by mistake: the second gate asks for 90 green and nothing is tapped
    // here, so the level must stay at index 1.
    WaitSeconds(5);
    EXPECT_EQ(LevelManager::Instance()->currentGameZoneIndex, 1);
    EXPECT_FALSE(Pieces("bubble_green").empty());
    EXPECT_TRUE(waiting->IsSimulated());
    EXPECT_EQ(Bot::UnfinishedBusiness(), "");
}

TEST_F(LevelContentJourney, ChainsCoversAndItemLocksLetGoOfWhatTheyHold) {
    Play(R"(
moves: 20
goals: {blue: 99}
colors: [blue]
limit: 1
drop: [4, 4.5]
place:
  - {put: red pinned, at: [-2, 6], count: 2}
  - {put: green pinned, at: [2, 6], count: 2}
chains: [{from: [-2.5, 5], to: [2.5, 5], first: jelly_red, last: jelly_green, carries: [pink]}]
locks: [{goal: {jelly_green: 1}, at: [0, 0]}]
covers: [{goal: {red: 2}, at: [0, -6], size: [3, 2], place: {put: orange, at: [0, -6]}}]
)");
    // This one pop meets the cover's goal of 2 red and takes the jelly_red at the chain's first
    // end with it. The chain still hangs by its last end, so the pink rider stays up.
    TapPiece("bubble_red");
    WaitUntilTrue("the cover to blow up", [] { return !Pieces("bubble_orange").empty(); });
    EXPECT_TRUE(Pieces("jelly_red").empty());
    EXPECT_GT(Pieces("bubble_pink").at(0)->node->Position().y, 4);

    // The pop takes the jelly_green at the other end, which frees the chain and is also the 1 that
    // the lock at [0, 0] asks for, so the rider can fall past it.
    TapPiece("bubble_green");
    WaitUntilTrue("the rider to land", [] { return Pieces("bubble_pink").at(0)->node->Position().y < -5; });
    EXPECT_TRUE(Scene::FindAll<Chain>().empty());
    EXPECT_EQ(Bot::UnfinishedBusiness(), "");
}

TEST_F(LevelContentJourney, TheFourthTryDropsMoreGoalBubblesAndFewerBlockers) {
    Play("{moves: 20, goals: {red: 99}, colors: [red, blue], spawn: {jelly_green: 20}, limit: 54}");
    const std::size_t goalBubbles = Dealt(UnitType::Bubble, UnitColor::Red);
    const std::size_t blockers = Dealt(UnitType::Jelly, UnitColor::Green);
    // Each round loses one try and looks at the next. After one or two losses the deal must not
    // have become easier; after the third, both comparisons must turn true together.
    for (int failures = 1; failures <= 3; ++failures) {
        LoseLevel();
        GameManager::Instance()->CheckFailOperations();
        // Held across the load: the Ref reads as null once the old scene's zone is destroyed.
        // Without that wait, the checks could look at the level just lost.
        const Ref<GameZone> lostZone = LevelManager::Instance()->GetCurrentGameZone();
        LoadingManager::Instance()->LoadScene(scene);
        WaitUntilTrue("the next try", [&] { return !lostZone; });
        WaitUntilPlaying();
        WaitSeconds(2);
        EXPECT_EQ(Dealt(UnitType::Bubble, UnitColor::Red) > goalBubbles, failures == 3);
        EXPECT_EQ(Dealt(UnitType::Jelly, UnitColor::Green) < blockers, failures == 3);
    }
}

TEST_F(LevelContentJourney, AWateryLevelHasItsOwnMovesAfterAClassicOne) {
    Play("{moves: 7, goals: {red: 99}, colors: [red]}");
    EXPECT_GE(LevelManager::Instance()->GetMoveCount(), 15);
    // The mode changes on the level already loaded, so the count must follow the mode at the time
    // of the call: 7 as written, where the classic mode gave at least 15.
    GameManager::Instance()->gameMode = GameMode::Watery;
    EXPECT_EQ(LevelManager::Instance()->GetMoveCount(), 7);
}

TEST_F(LevelContentJourney, EachZoneWakesWhenEnteredAndTheLastStaysTheLast) {
    Play(R"(
moves: 20
goals: {blue: 99}
zones:
  - {colors: [blue], fill: 4, gate: {red: 3}, place: {put: red pinned, at: [0, 6], count: 3}}
  - {colors: [blue], gate: {red: 3}, place: {put: tnt, at: [0, 0]}}
  - {colors: [blue], place: {put: wood_1, at: [0, 0]}}
)");
    LevelManager& level = *LevelManager::Instance();
    EXPECT_EQ(level.currentGameZoneIndex, 0);
    EXPECT_FLOAT_EQ(*Constants::BUBBLE_OVERLAP_RADIUS, 0.85f) << "a normal level is played at rank 3";
    // Pieces of zones not yet entered are already in the active list; only their bodies wait.
    const Ref<Body> second = Pieces("tnt").at(0)->GetRigidbody();
    const Ref<Body> third = Pieces("wood_1").at(0)->GetRigidbody();
    EXPECT_FALSE(second->IsSimulated());
    EXPECT_FALSE(third->IsSimulated());
    // Three steps for three zones: the index goes from 0 to 1, to 2, and stays at 2, and a zone
    // once awake does not fall asleep again.
    for (const auto [index, secondAwake, thirdAwake] : {std::tuple{1, true, false}, {2, true, true}, {2, true, true}}) {
        level.SetNextGameZone();
        EXPECT_EQ(level.currentGameZoneIndex, index);
        EXPECT_EQ(level.GetCurrentGameZone(), level.levelGenerator->gameZones[index]);
        EXPECT_EQ(second->IsSimulated(), secondAwake) << index;
        EXPECT_EQ(third->IsSimulated(), thirdAwake) << index;
    }
}

TEST_F(LevelContentJourney, PlacedPiecesAreFiledUnderTheirZoneAndACageHoldsItsPiece) {
    Load(
        "{moves: 20, goals: {blue: 99}, colors: [blue], place: [{put: red cage, at: [-2, 0]}, {put: rocket_horizontal, "
        "at: [2, 0]}]}");
    WaitUntilPlaying();
    const Ref<Unit> caged = Pieces("bubble_red").at(0);
    EXPECT_TRUE(caged->GetRigidbody()->IsKinematic());
    LevelManager& level = *LevelManager::Instance();
    // The list holds the two placed pieces and nothing else: blue bubbles from the supply do not
    // belong in it.
    EXPECT_THAT(level.levelBuilder->zoneBasedStaticUnits[level.GetCurrentGameZone()],
                testing::UnorderedElementsAre(caged->InstanceId(), Pieces("rocket_horizontal").at(0)->InstanceId()));
}

TEST_F(LevelContentJourney, EveryZoneHasItsListOfPlacedPiecesAnEmptyOneToo) {
    // The second zone, which the gate keeps closed, is never entered: no one asks for its list on the way.
    Load("{moves: 20, goals: {red: 99}, colors: [red], zones: [{gate: {red: 9}, place: {put: tnt, at: [0, 0]}}, {}]}");
    WaitUntilPlaying();
    const LevelManager& level = *LevelManager::Instance();
    // Read through a const reference, so a missing list makes at() throw. The [] operator would
    // add an empty one and hide that it was missing.
    const auto& filed = level.levelBuilder->zoneBasedStaticUnits;
    const auto& zones = level.levelGenerator->gameZones;
    ASSERT_EQ(zones.size(), 2);
    ASSERT_EQ(filed.size(), 2);
    EXPECT_THAT(filed.at(zones[0]), testing::ElementsAre(Pieces("tnt").at(0)->InstanceId()));
    EXPECT_TRUE(filed.at(zones[1]).empty());
}

TEST_F(LevelContentJourney, AKeyThatLandsBesideItsPadlockReachesIt) {
    // A gate of 3.2 leaves a key no room on the chains out of the padlock's reach; on one of 4 it could lie there.
    Play(R"(
moves: 20
goals: {blue: 99}
zones:
  - field: [[5, 8], [5, -0.5], [2.05, -3.5], [2.05, -5.1, 0.2], [1.6, -5.6, 0.2], [1.6, -7.3]]
    colors: [blue]
    limit: 1
    gate: {key: 1}
    place: {put: key, at: [-1.05, -5.6]}
  - {colors: [blue]}
)");
    // The field's lowest corner, 1.6 from the middle, gives the gate its width of 3.2. The key
    // starts left of the middle and gets there by falling, without a tap.
    const Ref<Padlock> padlock = LevelManager::Instance()->GetCurrentGameZone()->padlocks.at(0);
    // A padlock that has taken its key stops looking for collisions, which is the sign awaited
    // here.
    WaitUntilTrue("the key to open its lock", [&] { return !padlock->isCollisionDetectionActive; }, 10);
}
