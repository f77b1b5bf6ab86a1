/*
 * Plays a level by scoring what can be tapped on the field and tapping the piece worth most, or
 * least when a turn is to be wasted. A turn runs in a fixed order: wait until the level takes
 * taps, answering guides meanwhile, let the pieces come to rest, choose, tap, then step frames
 * until nothing of the turn is still held. The scoring functions read the game's singletons, so
 * the managers must exist before they run. Time passes through the driver's steps, and the waits
 * are bounded and counted in game seconds.
 */
#include "driver/bot.h"

#include "driver/sight.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_events.h"
#include "game/foundation/constants.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/blocks/collision_unit.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/colored/bubble.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit_lookup.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/startup/loading/loading_manager.h"
#include "game/tutorials/power_ups/power_up_tutorial_system.h"
#include "game/tutorials/starter/tutorial_manager.h"
#include "game/ui/widgets/guide_hand_controller.h"

namespace {

// What a move is worth for each piece that it takes or hits.
constexpr float PLAIN_PIECE = 1;
constexpr float OBSTACLE = 2;
constexpr float GOAL_PIECE = 6;
constexpr float PIECE_UNDER_FALLING_GOAL = 4;
constexpr float NEW_BOOSTER = 8;
constexpr float CHAINED_BOOSTER = 10;
// Upper end of the random extra that ChooseMove adds to a worth. It shuffles moves that lie close
// together, while a gap wider than this, such as 13 against 5, stands.
constexpr float WHIM = 1.5f;

/// A piece that is slower than this, in units a second, looks settled.
constexpr float SETTLED_SPEED = 1.5f;
// Keeps a piece that goes on rolling from holding up the move for good.
constexpr float MAX_SETTLING_SECONDS = 3;
constexpr float MIN_THINKING_SECONDS = 0.25f;
constexpr float TURN_PATIENCE_SECONDS = 30;
constexpr float LOOK_AROUND_SECONDS = 0.25f;

// This is the game's own list, not a copy, so a loop over it must not step frames, which can add
// or remove pieces.
const std::vector<Ref<Unit>>& Pieces() {
    return UnitsController::Instance()->allActiveUnits;
}

// While the loading animation runs, a finished level does not count as ended, so WaitForTurn goes
// on waiting through it.
bool HasEnded() {
    return GameManager::Instance()->IsGameFinished() && !LoadingManager::Instance()->isLoadingAnimationActive;
}

bool IsBeingTaught() {
    return GameManager::Instance()->tutorialManager->isActive ||
           PowerUpTutorials::PowerUpTutorialSystem::Instance()->IsAnyPowerUpTutorialInUse();
}

// The raycast at the middle of the screen stands for a panel or cover over the field: if the
// interface would catch a tap there, the turn has not come.
bool TakesTaps() {
    const Ref<GameManager>& game = GameManager::Instance();
    return game->gameStatus == GameStatus::Playing && !LoadingManager::Instance()->isLoadingAnimationActive &&
           !IsBeingTaught() && InputManager::Instance()->IsReadyForClick() && !UiEvents::Raycast(Screen::Size() / 2.0f);
}

// Speed counts in every direction, so a rolling piece is unsettled too. A piece without a body
// counts as settled.
bool IsFalling(const Ref<Unit>& unit) {
    return unit->GetRigidbody() && Length(unit->GetRigidbody()->Velocity()) > SETTLED_SPEED;
}

/// Hives and keys get to their goal when what is under them goes.
bool SupportsFallingGoal(const Unit& unit) {
    // Height above does not matter, but the sideways gap must be under 1: a collision unit 5 up
    // and 0.4 aside counts, one 1.2 aside does not. A unit has no offset to itself and so does not
    // support itself.
    return std::ranges::any_of(Pieces(), [&](const Ref<Unit>& other) {
        const Vec2 offset = other->node->Position() - unit.node->Position();
        return offset.y > 0 && std::abs(offset.x) < 1 && other.Is<CollisionUnit>();
    });
}

// The first match wins, so the order of the checks ranks the piece: a trigger unit that has
// listeners counts 6, not 10. Collision units are left out of the first check because a hit is not
// what brings them to their goal.
float WorthOfHit(const Ref<Unit>& unit) {
    if (!unit->TryToGetListeners(true, true).empty() && !unit.Is<CollisionUnit>()) {
        return GOAL_PIECE;
    }
    if (unit.Is<TriggerUnit>()) {
        return CHAINED_BOOSTER;
    }
    if (SupportsFallingGoal(*unit)) {
        return PIECE_UNDER_FALLING_GOAL;
    }
    // A locked bubble has to be freed first and so counts as an obstacle, 2 instead of 1.
    return unit->unitType == UnitType::Bubble && unit->IsUnlocked() ? PLAIN_PIECE : OBSTACLE;
}

// Adds up the members, the neighbours that the pop affects, and a bonus if the group is large
// enough to merge. Three plain bubbles below that limit beside one affected obstacle make 3 + 2 =
// 5.
float WorthOfGroup(const BubbleGroup& group) {
    float worth = std::ssize(group.bubbles) >= Constants::MERGED_BUBBLES_MIN_LIMIT ? NEW_BOOSTER : 0;
    for (const Ref<Bubble>& bubble : group.bubbles) {
        worth += WorthOfHit(bubble);
    }
    for (const Ref<Unit>& neighbour : group.neighbours) {
        // A booster beside the group is not counted as set off by the pop; BestPlaceToTap deals
        // with it instead.
        const bool isSetOff = neighbour.Is<TriggerUnit>() && !neighbour.Is<Booster>();
        if (isSetOff || neighbour.Is<IAffectedByNeighbour>() || neighbour->IsUnitStateMatch(UnitState::FrozenLocked)) {
            worth += WorthOfHit(neighbour);
        }
    }
    return worth;
}

/// A player sees a booster's targets by holding it.
float WorthOfBooster(Booster& booster) {
    booster.CheckTargets(false);
    float worth = 0;
    // Taking the list out leaves the booster with no targets, so weighing it does not leave it
    // looking held.
    for (const Ref<Unit>& target : std::exchange(booster.targets, {})) {
        worth += WorthOfHit(target);
    }
    return worth;
}

/// The member at which the group's rocket would touch another and merge, or else the first that can be reached.
Ref<Unit> BestPlaceToTap(const BubbleGroup& group) {
    Ref<Unit> best;
    for (const Ref<Bubble>& bubble : group.bubbles) {
        const bool touchesBooster = std::ranges::any_of(group.neighbours, [&](const Ref<Unit>& other) {
            return other.Is<Booster>() && Distance(other->node->Position(), bubble->node->Position()) < 1.3f;
        });
        // The first reachable member is taken, and a later one replaces it just when it is near a
        // booster. The result is null if no member can be reached, which ChooseMove passes over.
        if ((!best || touchesBooster) && Bot::CanReach(bubble)) {
            best = bubble;
        }
    }
    return best;
}

} // namespace

bool Bot::CanReach(const Ref<Unit>& unit) {
    const Vec2 position = unit->node->Position();
    const Ref<HighlightSystem>& highlight = GameManager::Instance()->highlightSystem;
    if (!Camera::View().Contains(position) ||
        (highlight->isShadowMaskActive && !highlight->IsHighlightedObject(unit))) {
        return false;
    }
    // Another piece's collider may lie on top at this point, so the one that a press would find
    // has to belong to this unit.
    const Ref<Collider> pressed = InputManager::PressedCollider(position);
    return pressed && Extensions::GetUnitComponent(pressed) == unit &&
           !UiEvents::Raycast(Camera::WorldToScreen(position));
}

// FinishTurn polls this until it is empty, and the same text explains a timeout, so a new kind of
// held work needs an entry here.
std::string Bot::UnfinishedBusiness() {
    std::vector<std::string> held;
    if (const int count = InputManager::Instance()->waitingObjectsCountToEnableInputSystem; count != 0) {
        held.push_back(fmt::format("the input wait count is {}", count));
    }
    for (const Ref<Node>& object : GameManager::Instance()->WaitingObjects()) {
        held.push_back("the level waits for " + (object ? object->Name() : "a destroyed object"));
    }
    for (const Ref<Unit>& unit : Pieces()) {
        if (unit->IsChecked() || unit->waitingDamage != 0) {
            held.push_back(fmt::format("{} has {} hits reserved", unit->node->Name(), unit->waitingDamage));
        }
    }
    return fmt::format("{}", fmt::join(held, ", "));
}

void Bot::FollowGuidance() {
    for (const Ref<Node>& button : Sight().TappableButtons()) {
        if (Strings::Contains(button->Path(), "Guide") || Strings::Contains(button->Path(), "Tutorial")) {
            driver.TapNode(button);
            return;
        }
    }
    // Reached when no guide or tutorial button can be tapped. One call makes at most one tap, and
    // WaitForTurn looks again afterwards.
    if (const std::optional<Vec2> pointedAt = GuideHandController::Instance()->PointedPosition()) {
        driver.TapWorld(*pointedAt);
    } else if (GameManager::Instance()->gameUIController->IsInputDisablerActive() &&
               (IsBeingTaught() || GameManager::Instance()->gameStatus == GameStatus::Playing)) {
        // The cover goes on with a step that waits for a touch, or, in play, lies under a panel that a tap beside it
        // closes, such as the settings asked for while a guide was on, which open once it ends. A cover over the
        // win's celebration is left to run.
        driver.TapAt(Screen::Size() / 2.0f);
    }
}

void Bot::WaitForTurn() {
    // HasEnded and TakesTaps go straight through these instances, so they may not run before this
    // wait is over.
    driver.WaitUntilTrue("the game's managers", [] { return GameManager::Instance() && LoadingManager::Instance(); });
    for (float waited = 0; !HasEnded() && !TakesTaps(); waited += LOOK_AROUND_SECONDS) {
        if (waited > Driver::PATIENCE_SECONDS) {
            throw DriverError(fmt::format("The level takes no taps. Its status is {}; {}. These can be tapped: {}",
                                          ToString(GameManager::Instance()->gameStatus), UnfinishedBusiness(),
                                          fmt::join(Sight().TappableNames(), ", ")));
        }
        FollowGuidance();
        driver.WaitSeconds(LOOK_AROUND_SECONDS);
    }
}

void Bot::LetPiecesSettle() {
    // Pieces that have just lost their support have hardly any speed yet and would pass for
    // settled without this pause.
    driver.WaitSeconds(MIN_THINKING_SECONDS);
    for (float waited = 0; waited < MAX_SETTLING_SECONDS && !HasEnded() && std::ranges::any_of(Pieces(), IsFalling);
         waited += Driver::FRAME_SECONDS) {
        driver.Step();
    }
}

Ref<Unit> Bot::ChooseMove(Aim aim) {
    Ref<Unit> best;
    // Wasted moves are compared by their negated worth, which lies below zero, so that search has
    // to start from minus infinity.
    float bestWorth = aim == Aim::Progress ? 0 : -std::numeric_limits<float>::infinity();
    const auto consider = [&](const Ref<Unit>& unit, float worth) {
        worth += WHIM * static_cast<float>(chance.NextDouble());
        if (aim == Aim::Waste) {
            // Turns the ranking round: worths of 3 and 12 become -3 and -12, and the 3 wins.
            worth = -worth;
        }
        if (unit && worth > bestWorth) {
            best = unit;
            bestWorth = worth;
        }
    };

    // Members of a group already weighed are skipped, so a group is scored once however many
    // bubbles it has.
    OrderedSet<Ref<Bubble>> seen;
    for (const Ref<Unit>& unit : Pieces()) {
        if (unit->IsChecked() || !unit->IsUnlocked()) {
            continue;
        }
        if (const Ref<Booster> booster = unit.As<Booster>(); booster && booster->IsArmed() && CanReach(unit)) {
            consider(unit, WorthOfBooster(*booster));
        } else if (const Ref<Bubble> bubble = unit.As<Bubble>(); bubble && !seen.contains(bubble)) {
            const BubbleGroup group = bubble->FindGroup();
            seen.InsertAll(group.bubbles);
            if (group.bubbles.size() > 1) {
                consider(BestPlaceToTap(group), WorthOfGroup(group));
            }
        }
    }
    return best;
}

void Bot::PlayTurn() {
    MakeMove(Aim::Progress);
}

void Bot::WasteTurn() {
    MakeMove(Aim::Waste);
}

void Bot::MakeMove(Aim aim) {
    constexpr int MAX_LOOKS = 100;
    // Without a move the board shuffles itself after a while, and a tap can miss a piece that is rolling.
    for (int look = 0; look < MAX_LOOKS; ++look) {
        WaitForTurn();
        LetPiecesSettle();
        if (HasEnded()) {
            return;
        }
        const int movesBefore = InputManager::Instance()->GetMovesLeft();
        // Settling has run frames since WaitForTurn, and a tutorial or panel may have opened in
        // them, hence the second check.
        if (const Ref<Unit> move = TakesTaps() ? ChooseMove(aim) : nullptr) {
            driver.TapWorld(move->node->Position());
        }
        // A changed move count is the proof that the tap took. Otherwise the loop looks at the
        // board afresh.
        if (InputManager::Instance()->GetMovesLeft() != movesBefore) {
            FinishTurn();
            return;
        }
    }
    throw DriverError("The board offers no move");
}

void Bot::FinishTurn() {
    for (float waited = 0; !HasEnded() && !UnfinishedBusiness().empty(); waited += Driver::FRAME_SECONDS) {
        if (waited > TURN_PATIENCE_SECONDS) {
            throw DriverError("The turn does not end: " + UnfinishedBusiness());
        }
        driver.Step();
    }
}

bool Bot::PlayToEnd() {
    // The turn comes before the test because HasEnded needs the managers that the turn waits for.
    do {
        PlayTurn();
    } while (!HasEnded());
    return GameManager::Instance()->IsGameStatusMatch(GameStatus::Success);
}
