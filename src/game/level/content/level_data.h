#pragma once

#include "game/level/content/goals/goal.h"

namespace LevelEditor {
class LevelGenerator;
}

/// The level that is being played: its moves and main goals.
class LevelData {
public:
    explicit LevelData(const LevelEditor::LevelGenerator& levelGenerator);

    bool IsCompleted() const;
    /// A watery level has the one goal of reaching its flag, made anew by each call.
    Goals GetGoals() const;

    int moves = 0;
    Goals goals;
};
