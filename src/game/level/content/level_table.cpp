/*
 * Names the members of the level table for Fields, from the whole table down through its levels to
 * the goals of each.
 */
#include "game/level/content/level_table.h"

void MainGoal::Describe(Fields& fields) {
    fields("id", id);
    fields("value", value);
}

void LevelDatas::Describe(Fields& fields) {
    fields("levelName", levelName);
    fields("moveCount", moveCount);
    fields("levelRank", levelRank);
    fields("mainGoals", mainGoals);
}

void AllLevelDatas::Describe(Fields& fields) {
    fields("levelDatas", levelDatas);
    fields("replayedLevels", replayedLevels);
}
