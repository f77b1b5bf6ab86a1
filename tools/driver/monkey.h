#pragma once

#include "driver/driver.h"
#include "engine/core/random.h"

/// Does what no sensible player would: random taps, drags, back keys, pauses, restarts, clock jumps and outages.
class Monkey {
public:
    Monkey(Driver& driver, std::int64_t seed) : driver(driver), chance(seed) {}

    /// Throws `DriverError`, with the latest actions, at a logged exception and when the game takes no touch for a
    /// minute.
    void Run(double gameMinutes);

private:
    struct Habit {
        const char* name;
        int weight;
        void (Monkey::*act)();
        /// Held back while the game takes no touches, as it would hide that the game is stuck.
        bool unsticks = false;
    };

    const Habit& ChooseHabit(bool isResponsive);
    /// Switches off the faults that hold something back until they are, as a late payment arrives in the end.
    void ReleaseHeldFaults();
    [[noreturn]] void Fail(const std::string& problem) const;
    Vec2 AnyPoint();
    TimeSpan AnyAbsence();

    void TapButton();
    void TapAnywhere();
    void TapTwice();
    void HoldAnywhere();
    void DragAnywhere();
    void PressBack();
    void Idle();
    void EndLevel();
    void Minimise();
    void Restart();
    void Kill();
    void JumpClock();
    void SwitchOutage();

    Driver& driver;
    SeededRandom chance;
    std::vector<std::string> trail;
    bool hasReleasedHeldFaults = false;
    /// Where a tutorial's hand tapped when the monkey last looked.
    std::optional<Vec2> guidedPoint;
};
