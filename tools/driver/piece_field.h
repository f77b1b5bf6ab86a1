#pragma once

#include "driver/driver.h"
#include "game/level/content/goals/goal.h"
#include "game/level/pieces/unit.h"

/// An empty level of the real game, from x -5 to 5 and y -7.3 to 7.5, for looking at pieces and testing them. It is
/// weightless, so pieces stay where they are put; those one unit apart touch.
class PieceField {
public:
    explicit PieceField(Driver& driver) : driver(driver) {}

    /// Launches the game, and ends when the field takes taps.
    void Open();
    /// Lets pieces fall as they do in a level.
    void RestoreGravity();

    Ref<Unit> Put(const std::string& unitID, Vec2 position, UnitState locks = UnitState::Unlocked,
                  std::optional<ObjectType> pool = {});
    /// A goal in the top bar, beside the field's own.
    std::shared_ptr<Goal> AddGoal(const std::string& unitID, int count);
    /// Returns every piece to its pool.
    void Clear();

    /// Reserves and lands a hit as a blast does, if the piece can take one.
    void Hit(const Ref<Unit>& unit, PopResource resource = PopResource::Rocket);
    /// Runs until no piece is going off or flying.
    void Settle();
    /// False from a piece's return to its pool until it is handed out again.
    static bool IsInPlay(const Ref<Unit>& unit);

private:
    Driver& driver;
    Vec2 gravity;
};
