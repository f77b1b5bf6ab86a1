/*
 * Builds small levels, goals, spawners and stored play histories in memory and checks the numbers
 * and choices the game's content rules draw from them. Level text is compiled into a scene on a
 * shelf, whose generator is then retuned by remote records, searched for faults or counted by
 * kind. Other tests work on the level manager, which files goals and answers for moves, ranks and
 * rewards, and on the zone profiler, which loosens supply limits once a player is failing. The
 * skill tests go through stored preferences, so they write scores and histories first and then ask
 * for ranks. Several tests reuse one object from step to step, and there the order of the checks
 * is part of the test.
 */
#include "engine/assets/node_builder.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "game/economy/inventory/inventory_item_type.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/chains/chain_creator.h"
#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/level_check.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level/content/spawning/level_dynamic_unit_spawner.h"
#include "game/level/content/spawning/level_limited_unit_spawner.h"
#include "game/level/content/zones/game_unit_spawner.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/startup/remote/level_remote_data.h"
#include "support/own_level.h"

using namespace Gameplay;
using LevelEditor::LevelGenerator;
using testing::ElementsAre;

namespace {

// Fetches the unit from the shared catalog. Comparing two of these shared pointers compares
// addresses, so a check against this result passes just when the tested code holds the catalog's
// own object, not an equal copy.
std::shared_ptr<GameUnit> UnitNamed(const std::string& id) {
    return GameUnitCatalog::Instance()->GetGameUnit(id);
}

/// A level's scene that never wakes.
class ShelvedLevel {
public:
    // Compiles the short level text, offers the scene under its usual path and builds it beneath
    // the shelf. The shelf's initializer runs before this body, so there is a parent to build
    // into.
    ShelvedLevel(const std::string& name, const std::string& text) {
        const InlineAssets files{
            {fmt::format("scenes/{}.yaml", name).c_str(), CompileLevelText(text).scene.dump().c_str()}};
        NodeBuilder().BuildScene(Blueprint::OfScene(name), shelf.get());
    }

    // The reference points into the shelf, so the ShelvedLevel has to outlive its use. The result
    // of the search is dereferenced unchecked: the compiled scene must contain a generator.
    LevelGenerator& Generator() const { return *shelf->GetInChildren<LevelGenerator>(true); }

private:
    std::shared_ptr<Node> shelf = NodeBuilder::CreateShelf();
};

} // namespace

TEST(LevelContent, ReportedPercentsAvoidTheEndsAndMultiplesOfTen) {
    // Ends are pulled inwards, 0 to 2 and 100 to 98. Multiples of ten move by one away from the
    // round number: 40 becomes 39, while 50, 60 and 70 become 51, 61 and 71. A value such as 45
    // passes unchanged.
    const struct {
        int target, left, percent;
    } cases[] = {{10, 10, 2}, {10, 0, 98}, {10, 5, 51}, {10, 3, 71}, {10, 4, 61}, {10, 6, 39}, {100, 55, 45}};
    for (const auto [target, left, percent] : cases) {
        Goal goal(nullptr, target);
        // The score counts down and holds what is still to be collected, so 3 left of 10 is 70
        // percent done and is reported as 71.
        goal.score = left;
        EXPECT_EQ(goal.GetCompletePercent(), percent) << left << " of " << target;
    }
}

TEST(LevelContent, MovesTriesAndAmountsFollowTheRank) {
    // Ranks 1 to 4 pick per25, med, move and per75. Where the sparse record has no quartile, rank
    // 1 falls back to med (28) and rank 4 to move (30).
    const LevelRemoteData full{.move = 30, .per25 = 26, .med = 28, .per75 = 33};
    const LevelRemoteData sparse{.move = 30, .med = 28};
    const int expected[][3] = {{26, 28, 10}, {28, 28, 7}, {30, 30, 4}, {33, 30, 1}};
    for (int rank = 1; rank <= 4; ++rank) {
        // The third column runs in a straight line through its two amounts: 10 at rank 1, 4 at
        // rank 3, hence 7 between them and 1 one step beyond.
        EXPECT_THAT(expected[rank - 1],
                    ElementsAre(LevelManager::GetMoveCount(full, rank), LevelManager::GetMoveCount(sparse, rank),
                                AmountAtRank(10, 4, rank)));
    }
    // The four points fit one and a half times the difficulty, brought up to a whole try and
    // capped at 10: 2.5 gives 3.75 and so 4, while 20 would give 30 and stops at 10.
    for (const auto [difficulty, tries] : {std::pair{2.0f, 3}, {2.5f, 4}, {4.0f, 6}, {20.0f, 10}}) {
        EXPECT_EQ(LevelManager::GetTryCount(difficulty), tries);
    }
}

TEST(LevelContent, ABubbleGoalWithoutAColourTakesEveryColour) {
    const auto level = Prefab("managers/level_manager").Template<LevelManager>();
    const auto anyBubble = std::make_shared<GameUnit>();
    anyBubble->unitType = UnitType::Bubble;
    const auto goal = std::make_shared<Goal>(anyBubble, 3);
    level->RegisterGoalListener(goal, Prefab("level/goal_ui").Template<GoalListener>());
    // The single colourless goal is filed under seven entries, which is why a lookup by a definite
    // colour can find it.
    EXPECT_EQ(level->GetAllGoals().size(), 7);

    // The state and the extra number do not take part in the match: a frozen, locked red bubble
    // still counts for the bubble goal.
    const UnitIdentity frozen(UnitType::Bubble, UnitColor::Red, UnitState::FrozenLocked, BoosterType::None, 2);
    const UnitIdentity tube(UnitType::ColorTube, UnitColor::Pink);
    EXPECT_EQ(level->GetRegisteredGoalListeners(frozen).size(), 1);
    EXPECT_EQ(level->GetRegisteredGoalListeners(tube).size(), 0);
    // The third argument widens the lookup to units that produce what a goal wants. The tube
    // itself is not a bubble, so the plain lookup above finds nothing.
    EXPECT_EQ(level->GetRegisteredGoalListeners(tube, false, true).size(), 1);
    // Taking 5 from a goal of 3 uses up its prior score. With the second argument set, the lookup
    // passes over such a goal, though it is still registered.
    goal->DecreasePriorScore(5);
    EXPECT_EQ(level->GetRegisteredGoalListeners(frozen, true).size(), 0);

    // With false the seven entries stay in place; with true they all go. The checks below reuse
    // this level and need it empty, or the colourless bubble goal would answer for the spinner
    // too.
    level->RemoveGoalListener(goal, false);
    EXPECT_EQ(level->GetAllGoals().size(), 7);
    level->RemoveGoalListener(goal, true);
    EXPECT_EQ(level->GetAllGoals().size(), 0);

    // What makes goal units is found through them when asked for; an egg of any colour counts for a colourless egg.
    const auto item = Prefab("level/goal_ui").Template<GoalListener>();
    const auto pink = std::make_shared<GameUnit>();
    pink->unitType = UnitType::Bubble;
    pink->unitColor = UnitColor::Pink;
    level->RegisterGoalListener(std::make_shared<Goal>(pink, 3), item);
    const auto egg = std::make_shared<GameUnit>();
    egg->unitType = UnitType::ChocolateEgg;
    level->RegisterGoalListener(std::make_shared<Goal>(egg, 3), item);
    const UnitIdentity spinner(UnitType::PaintSpinner, UnitColor::Pink);
    // The egg goal has no colour and this egg is red. The plain lookup wants the colours to agree
    // and finds nothing; either of the two flags is enough to let the egg count.
    const UnitIdentity redEgg(UnitType::ChocolateEgg, UnitColor::Red);
    EXPECT_EQ(level->GetRegisteredGoalListeners(spinner).size(), 0);
    EXPECT_EQ(level->GetRegisteredGoalListeners(spinner, false, true).size(), 1);
    EXPECT_EQ(level->GetRegisteredGoalListeners(redEgg).size(), 0);
    EXPECT_EQ(level->GetRegisteredGoalListeners(redEgg, true).size(), 1);
    EXPECT_EQ(level->GetRegisteredGoalListeners(redEgg, false, true).size(), 1);
}

TEST(LevelContent, RemotePacksThatAreShortOrUnknownLeaveTheAuthoredOnes) {
    const ShelvedLevel level("Retuned", "{moves: 20, goals: {red: 5}, colors: [red], zones: [{gate: {red: 3}}, {}]}");
    LevelGenerator& generator = level.Generator();
    // One unknown id rejects the whole goal list: blue comes first and is a known kind, yet the
    // authored red stays. Spawner records are matched to zones by position, so a single record
    // retunes the first zone and leaves the second with its authored red.
    generator.RefreshLevelParameters({.move = 31,
                                      .goals = {{"bubble_blue", {}, 9}, {"unheard_of", {}, 1}},
                                      .spawnerDatas = {{.packDatas = {{"bubble_green", {}, 4}}}}});
    EXPECT_EQ(generator.moveCount, 31);
    EXPECT_EQ(generator.gameUnitPacks.at(0).gameUnit, UnitNamed("bubble_red"));
    EXPECT_EQ(generator.gameZones[0]->gameUnitSpawner->gameUnitPacks.at(0).gameUnit, UnitNamed("bubble_green"));
    EXPECT_EQ(generator.gameZones[1]->gameUnitSpawner->gameUnitPacks.at(0).gameUnit, UnitNamed("bubble_red"));

    // A record without goals still sets the moves and the rank; a limited supply keeps its count on the field.
    generator.RefreshLevelParameters({.rank = LevelRank::VeryHard,
                                      .move = 12,
                                      .spawnerDatas = {{.limitedPackDatas = {{"tnt", UnitState::Unlocked, 6, 2}}}}});
    EXPECT_EQ(generator.moveCount, 12);
    EXPECT_EQ(generator.levelRank, LevelRank::VeryHard);
    EXPECT_EQ(generator.gameUnitPacks.at(0).gameUnit, UnitNamed("bubble_red"));
    const GameUnitSpawner& first = *generator.gameZones[0]->gameUnitSpawner;
    EXPECT_TRUE(first.gameUnitPacks.empty());
    const LimitedGameUnitPack& limited = first.limitedGameUnitPacks.at(0);
    EXPECT_EQ(limited.gameUnit, UnitNamed("tnt"));
    EXPECT_EQ(limited.value, 6);
    // The one count on the field, 2, fills both the most and the least, and the sync flag makes it
    // hold whatever the player's rank.
    EXPECT_TRUE(limited.syncUnitCounts);
    EXPECT_EQ(limited.maxActiveUnitCount, 2);
    EXPECT_EQ(limited.minActiveUnitCount, 2);
}

TEST(LevelContent, TheCheckFindsLevelsThatCannotBeWon) {
    // In the second row 2 tnt come from the limited supply and 1 is placed, so 3 meet a goal of 4.
    // In the third, the second zone deals blue, which satisfies the goal, but the first gate needs
    // a blue before that zone opens, so just the gate's 1 is reported.
    const std::pair<const char*, const char*> cases[] = {
        {"goals: {blue: 5}", "5 bubble_blue are asked for, but only 0 come"},
        {"goals: {tnt: 4}, limited: {tnt: [2, 1]}, place: {put: tnt}", "4 tnt are asked for, but only 3 come"},
        {"goals: {blue: 5}, zones: [{gate: {blue: 1}}, {colors: [blue]}]", "1 bubble_blue are asked for"},
        {"goals: {red: 5}, zones: [{gate: own}, {}]", "a zone before the last has no lock"},
        {"goals: {}", "expected one to four goals"},
        {"rise: 4", "the water needs 3 ducks"},
    };
    int number = 0;
    for (const auto& [keys, fault] : cases) {
        const ShelvedLevel level(fmt::format("Faulty{}", ++number),
                                 fmt::format("{{moves: 20, colors: [red], {}}}", keys));
        // ElementsAre with one matcher demands exactly one fault, so a row also fails when its
        // mistake sets off a second message. The water row names no goals and still must report
        // nothing but the ducks.
        EXPECT_THAT(FindLevelFaults(level.Generator()), ElementsAre(testing::HasSubstr(fault)));
    }
}

TEST(LevelContent, AKindIsRareUntilTwoNumberedLevelsUseIt) {
    const struct {
        int number;
        const char* keys;
        bool isRare;
    } levels[] = {{1, "place: {put: wood_1, count: 3}", true},
                  {1, "spawn: {wood_1: 4}", true},
                  {2, "rise: 3, place: {put: wood_1}", true},
                  {2, "limited: {wood_3: [2, 1]}", false}};
    // One census runs through the rows, so their order matters. The second row repeats level 1 and
    // adds no new level; the third is level 2 but has rising water and does not count; the fourth
    // is level 2 without it and ends the rarity. wood_1 and wood_3 are the same type.
    KindCensus census;
    int files = 0;
    for (const auto& [number, keys, isRare] : levels) {
        const ShelvedLevel level(fmt::format("Counted{}", ++files),
                                 fmt::format("{{moves: 20, colors: [red], {}}}", keys));
        // The number has to be set before counting, because the census tells levels apart by it
        // and not by the scene's name.
        level.Generator().levelIndex = number;
        census.Count(level.Generator());
        EXPECT_EQ(census.RareKinds().contains(UnitType::Wood), isRare) << keys;
    }
}

TEST(LevelContent, ChainsAndSpawnLinesFitBetweenTheirEnds) {
    // A gap shorter than one link still gets a link, at full scale, instead of none or a squeezed
    // one.
    const ChainLayout stub({0, 0}, {0.1f, 0}, 1, 0);
    EXPECT_EQ(stub.linkCount, 1);
    EXPECT_EQ(stub.scale, 1);
    const ChainLayout chain({0, 0}, {0, 5}, 0.8f, 0.12f);
    EXPECT_EQ(chain.linkCount, 9);
    // The ninth link lies eight spacings after the first. Adding 0.8 * 0.69 = 0.552, times the
    // scale, must land on the chain's end at y = 5.
    EXPECT_NEAR((chain.start + chain.spacing * 8.0f).y + 0.8f * 0.69f * chain.scale, 5, 1e-4);

    const auto positions = GameZone::GetSpawnPositions({{0, 0}, {5, 0}, {2.5f, 3}});
    // An assertion rather than an expectation, since back() on an empty list is undefined
    // behaviour.
    ASSERT_EQ(positions.size(), 11);
    EXPECT_EQ(positions.back().position, Vec2(5, 0));
    EXPECT_FLOAT_EQ(positions.back().angle, -180);
    // Both ends coincide here, so the line has no length; it must still yield a position, at that
    // very point.
    EXPECT_EQ(GameZone::GetSpawnPositions({{1, 2}, {1, 2}, {}}).at(0).position, Vec2(1, 2));
}

TEST(LevelContent, AnEasyGameRaisesLimitsForAPlayerWhoIsBehind) {
    Instantiate("managers/level_manager");
    struct Case {
        int usual, current;
        float spawnRatio;
        int movesLeft, expected;
    };
    // The limit rises when the spawn ratio is low, or when it is 0.9 and 5 moves are left; at 12
    // moves 0.9 changes nothing. Rows with equal limits fit half as many again with halves going
    // to the even number: 3 gives 4.5 and so 4, 5 gives 7.5 and so 8. A usual 10 that stands at 3
    // goes to 8, not to 15.
    const Case cases[] = {{4, 4, 0.5f, 8, 6},   {4, 4, 1.2f, 12, 4}, {4, 4, 0.9f, 12, 4}, {4, 4, 0.9f, 5, 6},
                          {10, 3, 0.5f, 12, 8}, {3, 3, 0.5f, 12, 4}, {5, 5, 0.5f, 12, 8}};
    for (const Case& given : cases) {
        // The last argument is the change in moves, negative once some are spent: 12 left of 20 is
        // passed as -8.
        GameZoneProfiler::GameZoneData zone(LevelLimitedUnitSpawner(GameUnitSpawner()), 20, given.movesLeft - 20);
        LevelLimitedUnitData entry({}, given.usual);
        entry.concurrentLimit = given.current;
        entry.spawnRatio = given.spawnRatio;
        EXPECT_EQ(zone.GetConcurrentLimit(entry, 1), given.expected);
    }

    // This has to run before goals are registered below. With none there, the setter leaves the
    // ratio as it was, hence the exact comparison of floats.
    GameZoneProfiler::GameZoneData withoutGoals(LevelLimitedUnitSpawner(GameUnitSpawner()), 20, 0);
    withoutGoals.gameZoneCompleteRatio = 0.6f;
    withoutGoals.SetGameZoneCompleteRatio();
    EXPECT_EQ(withoutGoals.gameZoneCompleteRatio, 0.6f);

    // Four goals, none claimed: the moves left against the zone's share, weighed more and capped when few are left.
    const auto level = LevelManager::Instance();
    for (const char* id : {"bubble_red", "bubble_blue", "bubble_green", "wood_1"}) {
        level->RegisterGoalListener(std::make_shared<Goal>(UnitNamed(id), 5), nullptr);
    }
    // 12 of 20 moves give 0.6 as it stands. 8 of 20 would give 0.4, which is held to 0.3 and then
    // multiplied by 1.6, making 0.48.
    for (const auto [movesLeft, measure] : {std::pair{12, 0.6f}, {8, 0.3f * 1.6f}}) {
        GameZoneProfiler::GameZoneData zone(LevelLimitedUnitSpawner(GameUnitSpawner()), 20, movesLeft - 20);
        zone.SetGameZoneCompleteRatio();
        EXPECT_FLOAT_EQ(zone.gameZoneCompleteRatio, measure) << movesLeft;
    }
}

TEST(PlayerSkill, FailuresLowerTheWorkingScoreAndAWinRestoresIt) {
    // Both scores are stored before the component exists, so it finds them whenever it first
    // reads.
    QZPlayerPrefs::SetInt(PlayerprefKeys::rankingScore, 81);
    QZPlayerPrefs::SetInt(PlayerprefKeys::cachedRankingScore, 15);
    const auto ranking = Node::Create("Ranking")->Add<UserRankingSystem>();
    // The steps are uneven: 15 falls to 5, then stops at 0, then drops to -30, then to -40. Rank 3
    // still holds at 0 and turns to 4 below it.
    for (const auto [score, rank] : {std::pair{5, 3}, {0, 3}, {-30, 4}, {-40, 4}}) {
        ranking->DecreaseRankingScore();
        EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::cachedRankingScore), score);
        EXPECT_EQ(ranking->GetUserRank(), rank);
    }
    // The argument is not simply added to the score: 9 brings 81 down to 61, and 20 then lifts it
    // to 76. The win also clears the try count, and the rank follows the stored score again
    // instead of the lowered one.
    ranking->IncreaseRankingScore(9);
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::rankingScore), 61);
    EXPECT_EQ(ranking->LevelTryCount(), 0);
    ranking->IncreaseRankingScore(20);
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::rankingScore), 76);
    EXPECT_EQ(ranking->GetUserRank(), 1);
}

TEST(PlayerSkill, ALevelsScoreWeighsTriesMovesAndHelp) {
    const GameplayInfo beyondTheTable{.levelIndex = 5000,
                                      .totalMoveCount = 35,
                                      .usedMoveCount = 30,
                                      .tryCount = 2,
                                      .positiveItemUsages = {{{InventoryItemType::Bomb, 1}}},
                                      .completeRatios = std::vector{50.0f}};
    // The sum is left in its parts, which come to 40.071; the tolerance covers the rounding in
    // 8.571. Level 5000 has no entry in the table, and the score must still come out.
    EXPECT_NEAR(GameplayHistory::GetLevelScore(beyondTheTable), 72 + 8.571 + 7.5 - 48, 0.01);
}

TEST(PlayerSkill, AStuckPlayerWhoComesBackLaterGetsAnEasierRank) {
    constexpr int LEVEL = 500;
    std::vector<GameplayInfo> history;
    // Twenty wins at the first try, levels 480 to 499, make the streak of 20 that the losses below
    // break.
    for (int level = LEVEL - 20; level < LEVEL; ++level) {
        history.push_back({.levelIndex = level, .totalMoveCount = 30, .usedMoveCount = 20, .tryCount = 1});
    }
    QZPlayerPrefs::SetRecord(PlayerprefKeys::gameplayHistory, history);
    QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, LEVEL - 1);
    Clock::UseVirtual(DateTime::Utc(2026, 3, 11, 12), "UTC");
    EXPECT_EQ(GameplayHistory::GetWinStreakCount(), 20);
    for (int tries = 0; tries < 5; ++tries) {
        GameplayHistory::Lose(40);
    }
    EXPECT_EQ(GameplayHistory::GetWinStreakCount(), 0);
    // An hour passes within the same run, and that alone does not mark the player as stuck.
    Clock::Advance(TimeSpan::FromMinutes(61));
    EXPECT_EQ(GameplayHistory::GetUserRank().rank, 1);
    EXPECT_EQ(GameplayHistory::GetUserRank().stuckRank, std::nullopt);

    const std::string stored = QZPlayerPrefs::GetString(PlayerprefKeys::gameplayHistory);
    // Ending the run stands for closing the game. The history and the last level are put back by
    // hand afterwards, so the records are the same as before and the new run is what brings the
    // stuck rank of 3.
    FrameLoop::EndRun();
    QZPlayerPrefs::SetString(PlayerprefKeys::gameplayHistory, stored);
    QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, LEVEL - 1);
    EXPECT_EQ(GameplayHistory::GetUserRank().stuckRank, 3);
}

// Another copy's records, as the server's copy brings them, take the place of these, but for the tries that the copy
// lacks: a level won or lost here after the copy was sent stays, after the copy's own.
TEST(PlayerSkill, AnotherCopysRecordsTakeThePlaceOfTheseButForTheTriesThatItLacks) {
    using Tries = std::vector<std::pair<int, int>>;
    // Rows differ just in level and tries; the move counts are fixed so that they cannot sway the
    // outcome.
    const auto records = [](const Tries& tries) {
        std::vector<GameplayInfo> list;
        for (const auto [level, count] : tries) {
            list.push_back({.levelIndex = level, .totalMoveCount = 30, .usedMoveCount = 20, .tryCount = count});
        }
        return list;
    };
    // isAhead is the expected return value: true when this side holds something the copy lacks.
    // With level 41 tried 3 times here and once in the copy, the 3 stays and the result is true.
    // Level 1 against a copy that reaches level 10 is dropped, giving false. Unreadable text
    // changes nothing and also gives true.
    const struct {
        const char* what;
        Tries here;
        std::string copy;
        Tries after;
        bool isAhead;
    } cases[] = {
        {"the copy holds a newer win", {{40, 1}}, Json::Write(records({{40, 1}, {41, 1}})), {{40, 1}, {41, 1}}, false},
        {"tried more often here",
         {{40, 1}, {41, 3}},
         Json::Write(records({{40, 1}, {41, 1}})),
         {{40, 1}, {41, 3}},
         true},
        {"a newer level here",
         {{40, 1}, {41, 1}, {42, 2}},
         Json::Write(records({{40, 1}, {41, 1}})),
         {{40, 1}, {41, 1}, {42, 2}},
         true},
        {"a new player's first level", {{1, 1}}, Json::Write(records({{9, 1}, {10, 2}})), {{9, 1}, {10, 2}}, false},
        {"a copy that does not read", {{40, 1}}, "?", {{40, 1}}, true},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.what);
        // The run ends before the row's records are stored, so that a history loaded for the row
        // before cannot answer for this one.
        FrameLoop::EndRun();
        QZPlayerPrefs::SetRecord(PlayerprefKeys::gameplayHistory, records(given.here));
        EXPECT_EQ(GameplayHistory::TakeRecordsOf(given.copy), given.isAhead);
        Tries after;
        // Reading back from the preferences proves that the merged list was stored and not just
        // held in memory.
        const auto stored = QZPlayerPrefs::GetRecord<std::vector<GameplayInfo>>(PlayerprefKeys::gameplayHistory);
        for (const GameplayInfo& info : stored.value()) {
            after.emplace_back(info.levelIndex, info.tryCount.value_or(0));
        }
        EXPECT_EQ(after, given.after);
    }
}

TEST(LevelContent, ARanksRewardAndAnUntunedLevelsMovesComeFromTheTableAndTheScene) {
    Instantiate("managers/user_data");
    const Ref<LevelManager> level = Instantiate<LevelManager>("managers/level_manager");
    const struct {
        int index;
        LevelRank rank;
        int multiplier, gold;
    } cases[] = {{13, LevelRank::Normal, 1, 15},
                 {14, LevelRank::Hard, 3, 50},
                 {19, LevelRank::VeryHard, 5, 75},
                 {100, LevelRank::Normal, 1, 15}};
    // Gold is not the multiplier times the normal 15: a hard level pays 50, not 45. Index 100 lies
    // beyond the table and falls back to the normal rank and its reward.
    for (const auto& [index, rank, multiplier, gold] : cases) {
        EXPECT_EQ(level->GetLevelRank(index, false), rank) << index;
        EXPECT_EQ(level->GetRewardMultiplierByLevel(index), multiplier) << index;
        EXPECT_EQ(level->GetLevelGoldReward(index), gold) << index;
    }
    EXPECT_EQ(level->GetMainGoals(0).size(), 2);
    EXPECT_TRUE(level->GetMainGoals(100).empty()) << "beyond the table";

    // Without remote tuning the generator's count holds, raised to the least a level gets, and a retry keeps it.
    const ShelvedLevel scene("Untuned", "{moves: 7, goals: {red: 5}, colors: [red]}");
    level->levelGenerator = &scene.Generator();
    EXPECT_EQ(level->GetMoveCount(), 15);
    // Raising the generator's count after the first call shows that the answer is kept; working it
    // out again would give 40.
    scene.Generator().moveCount = 40;
    EXPECT_EQ(level->GetMoveCount(), 15);
}

TEST(LevelContent, ALimitedSupplyAllowsMoreAtOnceToWeakerPlayersAndToGoalsInAnEasyGame) {
    QZPlayerPrefs::SetInt(PlayerprefKeys::rankingScore, 90);
    QZPlayerPrefs::SetInt(PlayerprefKeys::cachedRankingScore, 90);
    Instantiate("managers/user_data");
    const Ref<LevelManager> level = Instantiate<LevelManager>("managers/level_manager");
    // Builds a pack that differs just in its two limits and the flag, and returns how many the
    // current player may see at once.
    const auto limitOf = [](float most, float least, bool sameForAll) {
        const LimitedGameUnitPack pack{.gameUnit = UnitNamed("bubble_red"),
                                       .value = 10,
                                       .syncUnitCounts = sameForAll,
                                       .maxActiveUnitCount = most,
                                       .minActiveUnitCount = least};
        return LevelLimitedUnitSpawner::GetConcurrentUnitCountWithUserRank(pack);
    };
    // Failures walk the working score from rank 1 down to rank 4.
    for (const auto [failures, rank, limit] : {std::tuple{0, 1, 2}, {2, 2, 4}, {1, 3, 6}, {2, 4, 8}}) {
        for (int failure = 0; failure < failures; ++failure) {
            UserRankingSystem::Instance()->DecreaseRankingScore();
        }
        EXPECT_EQ(UserRankingSystem::Instance()->GetUserRankForLevelEditor(), rank);
        EXPECT_EQ(limitOf(6, 2, false), limit) << "rank " << rank;
        EXPECT_EQ(limitOf(6, 2, true), 6) << "rank " << rank;
    }

    // So many failures make the level an easy game, in which the goals' kinds may crowd the field.
    ASSERT_TRUE(GameZoneProfiler::Instance()->IsEasyGame());
    EXPECT_EQ(limitOf(5, 0, true), 5) << "not a goal yet";
    level->RegisterGoalListener(std::make_shared<Goal>(UnitNamed("bubble_red"), 9),
                                Prefab("level/goal_ui").Template<GoalListener>());
    // Half as many again, with the fraction dropped: 5 gives 7.5 and so 7, 3 gives 4.5 and so 4.
    // Before the goal was registered the same pack gave 5.
    EXPECT_EQ(limitOf(5, 0, true), 7);
    EXPECT_EQ(limitOf(3, 0, true), 4);
}

TEST(LevelContent, AnEasyGameDealsMoreGoalBubblesAndThinsOutTheOtherKinds) {
    // Ten tries, stored before the managers are made, are what turn this into an easy game; the
    // assertion below stops the test if they do not.
    QZPlayerPrefs::SetInt(PlayerprefKeys::levelTryCount, 10);
    Instantiate("managers/user_data");
    const Ref<LevelManager> level = Instantiate<LevelManager>("managers/level_manager");
    ASSERT_TRUE(GameZoneProfiler::Instance()->IsEasyGame());
    level->RegisterGoalListener(std::make_shared<Goal>(UnitNamed("bubble_red"), 9),
                                Prefab("level/goal_ui").Template<GoalListener>());
    level->RegisterGoalListener(std::make_shared<Goal>(UnitNamed("jelly_green"), 9),
                                Prefab("level/goal_ui").Template<GoalListener>());

    GameUnitSpawner zone;
    for (const auto [id, count] :
         {std::pair{"bubble_red", 3}, {"bubble_blue", 2}, {"jelly_green", 2}, {"wood_1", 4}, {"lego_1", 5}}) {
        zone.gameUnitPacks.push_back({UnitNamed(id), UnitState::Unlocked, count});
    }
    LevelDynamicUnitSpawner spawner(zone);
    // A blue bubble is already in the stack before the fill. It must not come on top of the deal:
    // two blue are expected at the end, not three.
    spawner.randomStack.push_back({UnitNamed("bubble_blue")->GetUnitIdentity()});
    spawner.FillRandomStackThroughGameState();
    // Counts by type and colour and ignores the other parts of the identity.
    const auto dealt = [&](const char* id) {
        const UnitIdentity kind = UnitNamed(id)->GetUnitIdentity();
        return std::ranges::count_if(spawner.randomStack, [&](const auto& item) {
            return item.unitIdentity.type == kind.type && item.unitIdentity.color == kind.color;
        });
    };
    // A goal's bubbles half as many again; other bubbles and goal blocks as they are; other blocks a fifth.
    const std::pair<const char*, int> expected[] = {
        {"bubble_red", 4}, {"bubble_blue", 2}, {"jelly_green", 2}, {"wood_1", 0}, {"lego_1", 1}};
    // Fractions are dropped: 3 red become 4.5 and so 4, 4 wood become 0.8 and so none, 5 lego
    // become exactly 1.
    for (const auto& [id, count] : expected) {
        EXPECT_EQ(dealt(id), count) << id;
    }
    EXPECT_EQ(spawner.unitDatas.front()->unit, UnitNamed("bubble_red")) << "goal kinds first";
}
