#pragma once

#include "driver/driver.h"

#include <gmock/gmock.h>

/// The fixture of tests that play the real game through touches.
class Journey : public testing::Test, public Driver {
protected:
    /// Launches a new profile that has won the levels before this one.
    void StartAtLevel(int level) { Launch({.level = level}); }
    /// Launches a scene of tests/assets/scenes/ instead of the game.
    void StartFixture(const std::string& scene) { Launch({.scene = scene}); }

    /// Plays the next level to a win and goes on to the menu, past what it offers there.
    void WinAndReturnToMenu() {
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        DismissPopUps();
    }
};
