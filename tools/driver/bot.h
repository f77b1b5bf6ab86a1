#pragma once

#include "driver/driver.h"
#include "engine/core/random.h"

class Unit;

/// Plays the level that is on screen as a fair player would: it looks only at the pieces in view and the goals, and
/// acts only by tapping. It throws `DriverError` when the level stops taking taps, or a turn leaves something held.
class Bot {
public:
    Bot(Driver& driver, std::int64_t seed) : driver(driver), chance(static_cast<int>(seed)) {}

    /// Closes guides and follows tutorials until the field takes a tap, or the level has ended.
    void WaitForTurn();
    /// Makes the best move and lets it play out. Does nothing once the level has ended.
    void PlayTurn();
    /// The same with the least useful move it sees, as a player does who is about to lose a level.
    void WasteTurn();
    /// Answers whether the level was won.
    bool PlayToEnd();

    /// Whether a finger on the piece's middle would reach it.
    static bool CanReach(const Ref<Unit>& unit);
    /// What of the last turn is still held: reserved hits, running pieces, the waiting list. Empty when nothing is.
    static std::string UnfinishedBusiness();

private:
    enum class Aim { Progress, Waste };

    void MakeMove(Aim aim);
    void FollowGuidance();
    void FinishTurn();
    void LetPiecesSettle();
    Ref<Unit> ChooseMove(Aim aim);

    Driver& driver;
    SeededRandom chance;
};
