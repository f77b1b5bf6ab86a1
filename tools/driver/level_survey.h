#pragma once

#include "driver/driver.h"

/// Has the bot play a range of levels, each in a process of its own, and prints a line for each.
struct LevelSurvey {
    /// False when a level got stuck, logged an exception or crashed. Call it before the process has started a game.
    bool Run(const Driver::Options& options) const;

    /// "7", "1-100" or "3,8-12".
    std::string range;
    int runs = 1;
    int jobs = 1;
    /// Counts the watery levels instead.
    bool isWatery = false;
    /// Lets runs go on, to learn how many moves they need. Only those within the level's own count as wins.
    int extraMoves = 0;
    /// How unevenly the frames of a run come: a player's are never quite even, and so no two first tries at a level
    /// begin on the same field. At 0 every run of a level begins on one field.
    float frameJitter = 0.1f;
    /// Where a picture of each zone goes; none are taken while it is empty.
    std::filesystem::path pictureFolder;
};
