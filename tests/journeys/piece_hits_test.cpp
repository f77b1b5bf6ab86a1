/*
 * Strikes the pieces of a shared hit table with one of seven sources and checks lives, locks, goal
 * points and ended turns. A lockable row is first played under three locks in turn, where the hit
 * may cost the lock but no goal points, then plain, hit by hit, through its listed lives. Both
 * paths place a piece, strike it and then draw that same object from its pool again to see that it
 * was reset. A separate test asks that the static kinds in the catalog have a row or are listed as
 * having none.
 */
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/signals.h"
#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/block.h"
#include "game/level/pieces/blocks/collision_unit.h"
#include "game/level/pieces/blocks/machines/missile.h"
#include "game/level/pieces/blocks/multi_color_unit.h"
#include "game/level/pieces/blocks/paint/paint_spinner.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/locks/state_object.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "support/piece_hits.h"

namespace {

using enum UnitState;

enum class Source { Neighbour, Rocket, Bomb, Tnt, Missile, Hammer, AreaStrike };

struct NamedSource {
    const char* name;
    Source source;
    /// Whether it is a move of the player's, whose turn must end.
    bool isTurn;
};

// Strike expects exactly one ended turn from the sources marked true and none from the others. Tnt
// is among the latter because it is set off through Hit, while the rocket and the bomb are tapped.
constexpr NamedSource SOURCES[] = {
    {"Neighbour", Source::Neighbour, true},
    {"Rocket", Source::Rocket, true},
    {"Bomb", Source::Bomb, true},
    {"Tnt", Source::Tnt, false},
    {"Missile", Source::Missile, false},
    {"Hammer", Source::Hammer, false},
    {"AreaStrike", Source::AreaStrike, false},
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName builds the test's
// name from it, so the names must stay unique and free of spaces and punctuation.
void PrintTo(const NamedSource& source, std::ostream* out) {
    *out << source.name;
}

std::shared_ptr<GameUnit> TemplateOf(const std::string& unitID) {
    return GameUnitCatalog::Instance()->GetGameUnit(unitID);
}

// The first kind that matches decides where the count is read. A piece of none of these kinds
// reads as 0.
int LivesOf(const Ref<Unit>& piece) {
    if (const Ref<MultiColorUnit> holder = piece.As<MultiColorUnit>()) {
        return holder->Lives();
    }
    if (const Ref<PaintSpinner> spinner = piece.As<PaintSpinner>()) {
        return spinner->lives;
    }
    const Ref<Block> block = piece.As<Block>();
    return block ? block->lives : 0;
}

/// An ivy has none of its own, and is struck at its first anchor.
Ref<Collider> ColliderOf(const Ref<Unit>& piece) {
    return piece->GetCollider() ? piece->GetCollider() : piece->node->GetInChildren<Collider>(true);
}

class EveryPiece : public PieceTest, public testing::WithParamInterface<NamedSource> {
protected:
    // Points are read as the distance from this start: a row worth 2 points must leave the score
    // at 97.
    static constexpr int GOAL = 99;

    void SetUp() override {
        PieceTest::SetUp();
        // The handler holds its own share of the counter, so the int lives as long as the handler
        // does, whatever becomes of the fixture.
        LevelSignals::OnTurnComplete.Subscribe(observer.get(), [turns = turnsEnded] { ++*turns; });
    }

    /// Lands one hit of this test's source.
    void Strike(const Ref<Unit>& piece) {
        // Ice or a cage is aimed at by its own collider. A chain is left out of the mask, so a
        // chained piece is aimed at by the piece's collider.
        const Ref<StateObject> cover = piece->GetUnitStateItem(piece->unitState & (FrozenLocked | Caged));
        const Rect bounds = (cover ? cover->node->Get<Collider>() : ColliderOf(piece))->Bounds();
        // Sources are placed from the right edge at mid-height, so they stand clear of a piece of
        // any width. If the bounds end at x = -0.5, the pair pops at 0, the tnt stands at 0.1, the
        // bomb at 0.3 and the rocket at 1.5.
        const Vec2 edge(bounds.max.x, bounds.Center().y);
        // Taken before the strike, because the turn may end at any moment from then until Settle
        // returns.
        const int turnsBefore = *turnsEnded;
        switch (GetParam().source) {
        case Source::Neighbour:
            PopPairAt(edge + Vec2(0.5f, 0));
            break;
        case Source::Rocket:
            TapPiece(Put("rocket_horizontal", edge + Vec2(2, 0)));
            break;
        case Source::Bomb:
            TapPiece(Put("bomb", edge + Vec2(0.8f, 0)));
            break;
        case Source::Missile:
            SendMissileAt(piece);
            break;
        case Source::Hammer:
            UsePowerUp(InventoryItemType::PopOne, bounds.Center());
            break;
        case Source::AreaStrike:
            UsePowerUp(InventoryItemType::PopArea, edge + Vec2(2, 0));
            break;
        case Source::Tnt:
            Hit(Put("tnt", edge + Vec2(0.6f, 0)));
            break;
        }
        Settle();
        EXPECT_EQ(*turnsEnded - turnsBefore, GetParam().isTurn ? 1 : 0);
    }

    // The item is stocked and the lock lifted before the button is pressed, and the press comes
    // before the tap that picks the target. The wait ends as soon as the power-up is no longer
    // active, whether or not it hit.
    void UsePowerUp(InventoryItemType type, Vec2 target) {
        const Ref<PowerUpController> controller = PowerUpController::Instance();
        const Ref<PowerUp> powerUp = controller->GetPowerUp(type);
        InventorySystem::Instance()->SetInventoryItemCount(type, 1, Gifts::ConsumableItemAmountType::CountBased);
        powerUp->Lock(false);
        controller->OnPowerButtonClick(powerUp);
        TapWorld(target);
        WaitUntilTrue("the power-up", [&] { return powerUp->GetState() != PowerUpState::Active; });
        // It stays selected after a press on a piece that it cannot hit.
        controller->ResetSystem();
    }

    /// One missile, where a pack would send three.
    static void SendMissileAt(const Ref<Unit>& piece) {
        if (piece->IsTargetable()) {
            // The claim and the raised waiting count both come before the launch, so they are in
            // place when the missile starts to move.
            piece->SetChecked(true, PopResource::MissilePack);
            InputManager::Instance()->IncreaseWaitingObjectsCount();
            ObjectPoolController::Instance()->GetObject<Missile>(ObjectType::Missile)->Launch(*piece->node, piece);
        }
    }

    // Lives that callers read afterwards are those left by OnPlaced, which gets the row's related
    // templates and custom data, and by one step of the game.
    Ref<Unit> Place(const PieceHits& row, UnitState lock) {
        const Ref<Unit> piece = Put(row.unitID, {-1, 0}, lock);
        std::vector<std::shared_ptr<GameUnit>> related;
        std::ranges::transform(row.relatedIDs, std::back_inserter(related), TemplateOf);
        piece->OnPlaced(related, row.customData);
        Step();
        return piece;
    }

    bool IsNeighbour() const { return GetParam().source == Source::Neighbour; }

    bool Peels(const Ref<Unit>& piece, UnitState lock) const {
        // A blast passes a chained hive or key by, while a missile or a power-up takes the chain.
        const Source source = GetParam().source;
        const bool isBlast = source == Source::Rocket || source == Source::Bomb || source == Source::Tnt;
        const bool sparesChain = piece.Is<CollisionUnit>() && isBlast;
        // A neighbour's pop takes ice and no other lock. For the other sources the answer is false
        // in a single case, a blast on a chained CollisionUnit: a bomb leaves that chain on but
        // takes the ice off the same piece.
        return IsNeighbour() ? lock == FrozenLocked : lock != ChainLocked || !sparesChain;
    }

    void ExpectOnlyTheLockIsHit(const PieceHits& row, UnitState lock, const Goal& goal) {
        const Ref<Unit> piece = Place(row, lock);
        const int lives = LivesOf(piece);
        const bool peels = Peels(piece, lock);
        Strike(piece);

        ASSERT_TRUE(IsInPlay(piece));
        EXPECT_EQ(piece->unitState, peels ? Unlocked : lock);
        // Lives may differ only when the lock came off in a hit that also ended a turn, since the
        // freed piece then goes through that turn's end. With livesAfterIdleTurn at 1, a bomb that
        // peels expects 1, while a hammer expects the count from before.
        EXPECT_EQ(LivesOf(piece), peels && GetParam().isTurn ? row.livesAfterIdleTurn.value_or(lives) : lives);
        EXPECT_EQ(goal.score, GOAL);
        ExpectCleanReturn(row, piece);
    }

    void ExpectLivesAndPoints(const PieceHits& row, const Goal& goal) {
        const Ref<Unit> piece = Place(row, Unlocked);
        const bool isSpared = IsNeighbour() && !row.isHitByNeighbours;
        // The row lists the lives left after each hit, so its length is the number of strikes. A
        // spared piece gets one strike, with its present count as the expected result.
        for (const int lives : isSpared ? std::vector{LivesOf(piece)} : row.lives) {
            // Taken anew for each strike. The reference cannot tell that the piece left, because
            // the object lives on in the pool.
            const CancellationToken returned = piece->WhileActive();
            Strike(piece);
            if (lives == PieceHits::GONE) {
                WaitUntilTrue(row.unitID + " to leave the field", [&] { return returned.IsCancelled(); });
            } else {
                ASSERT_FALSE(returned.IsCancelled());
                EXPECT_EQ(LivesOf(piece), lives);
            }
        }
        EXPECT_EQ(GOAL - goal.score, isSpared ? 0 : row.points);
        ExpectCleanReturn(row, piece);
    }

    /// Empties the field, and draws from the pool until this very piece comes out again.
    void ExpectCleanReturn(const PieceHits& row, const Ref<Unit>& piece) {
        ExpectNothingReserved();
        Clear();
        const ObjectType type = ObjectPoolController::GetObjectType(TemplateOf(row.unitID)->GetUnitIdentity());
        // The queue's length is read once, before the draws shorten it. With three objects
        // waiting, three Puts bring out all of them, so the piece must be in play again wherever
        // it stood in the queue.
        for (auto left = ObjectPoolController::Instance()->GetObjectPool(type).objectsQue.size(); left > 0; --left) {
            Put(row.unitID, {});
        }
        ASSERT_TRUE(IsInPlay(piece));
        // These draws do not go through Place, so the lives must equal the template's default and
        // not what the row's custom data would give.
        EXPECT_EQ(LivesOf(piece), TemplateOf(row.unitID)->unitDefaultLives);
        EXPECT_TRUE(piece->IsUnlocked());
        EXPECT_FALSE(piece->node->GetInChildren<StateObject>());
        EXPECT_TRUE(ColliderOf(piece)->IsEnabled());
        EXPECT_EQ(piece->node->Parent(), UnitsController::Instance()->unitsParent);
        EXPECT_EQ(piece->node->LocalScale(), piece->originalScale);
        ExpectNothingReserved();
        Clear();
    }

private:
    std::shared_ptr<Object> observer = std::make_shared<Object>();
    std::shared_ptr<int> turnsEnded = std::make_shared<int>(0);
};

TEST_P(EveryPiece, TakesItsHitsPlainAndUnderEachLock) {
    for (const PieceHits& row : PieceHitTable()) {
        SCOPED_TRACE(row.unitID);
        const std::shared_ptr<Goal> goal = AddGoal(row.goalID.empty() ? row.unitID : row.goalID, GOAL);
        for (const UnitState lock :
             row.canBeLocked ? std::vector{FrozenLocked, ChainLocked, Caged} : std::vector<UnitState>{}) {
            SCOPED_TRACE(EnumName(lock));
            ExpectOnlyTheLockIsHit(row, lock, *goal);
        }
        // The locked runs must leave the score at its start, which lets the same goal count the
        // points of the plain run.
        ExpectLivesAndPoints(row, *goal);
        // The next row adds a goal of its own, so this one and its listener must be gone by then
        // or they would go on counting.
        LevelManager::Instance()->RemoveGoalListener(goal, true);
        ObjectPoolController::Instance()->ResetObject(goal->listener);
    }
}

// Makes one test per source, each of which goes through the whole table.
INSTANTIATE_TEST_SUITE_P(HitBy, EveryPiece, testing::ValuesIn(SOURCES), testing::PrintToStringParamName());

using PieceCatalog = PieceTest;

TEST_F(PieceCatalog, EveryKindThatCanBePlacedHasARowOfHits) {
    std::vector<UnitType> covered = KindsWithoutHitRow();
    for (const PieceHits& row : PieceHitTable()) {
        covered.push_back(TemplateOf(row.unitID)->unitType);
    }
    for (const auto& gameUnit : GameUnitCatalog::Instance()->GetGameUnitsByUsageType(GameUnit::UsageType::StaticUnit)) {
        // Coverage goes by unit type, so one row answers for all units of its type. A failed
        // expectation does not stop the loop, and one run names every unit that lacks a row.
        EXPECT_THAT(covered, testing::Contains(gameUnit->unitType)) << gameUnit->unitID;
    }
}

} // namespace
