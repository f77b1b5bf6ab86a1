#pragma once

#include "driver/driver.h"
#include "driver/sight.h"

#include <gmock/gmock.h>

/// The fixture of tests that play the real game through touches.
class Journey : public testing::Test, public Driver {
protected:
    /// Launches a new profile that has won the levels before this one.
    void StartAtLevel(int level) { Launch({.level = level}); }
    /// Launches a scene of tests/assets/scenes/ instead of the game.
    void StartFixture(const std::string& scene) { Launch({.scene = scene}); }

    /// The level's details may explain a booster or a voucher first, pointing at what to tap. Follows them until the
    /// play button takes a tap.
    void FollowTheDetailsGuides() {
        constexpr int MOST_LOOKS = 20;
        WaitFor("LevelDetailsPanel/Play");
        for (int look = 0; look < MOST_LOOKS && !CanTap("LevelDetailsPanel/Play"); ++look) {
            WaitSeconds(0.5f);
            const Sight sight;
            if (const auto buttons = sight.TappableButtons(); buttons.size() == 1) {
                TapNode(buttons.front());
            } else if (const auto close = sight.TapPointOf("Close")) {
                TapAt(*close);
            }
        }
    }

    /// Plays the next level to a win and goes on to the menu, past what it offers there.
    void WinAndReturnToMenu() {
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        DismissPopUps();
    }
};
