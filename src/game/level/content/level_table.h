#pragma once

#include "engine/core/fields.h"
#include "game/level/content/level_rank.h"

/// A goal as it is shown before its level starts.
struct MainGoal {
    void Describe(Fields& fields);

    /// The id of a unit of the catalog.
    std::string id;
    int value = 0;
};

/// One level's entry in the level table.
struct LevelDatas {
    void Describe(Fields& fields);

    /// Also the name of the level's scene.
    std::string levelName;
    int moveCount = 0;
    LevelRank levelRank = LevelRank::Normal;
    std::vector<MainGoal> mainGoals;
};

/// The level table, which the baker derives from the level files.
struct AllLevelDatas {
    void Describe(Fields& fields);

    std::vector<LevelDatas> levelDatas;
    /// The numbers of the later half, which is played again after the last level.
    std::vector<int> replayedLevels;
};
