/*
 * Copies the moves and main goals out of a level generator and tells whether the level is won, for
 * which the watery mode asks the water system instead of the goals.
 */
#include "game/level/content/level_data.h"

#include "game/level/content/level_generator.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/water/water_system.h"

LevelData::LevelData(const LevelEditor::LevelGenerator& levelGenerator) : moves(levelGenerator.moveCount) {
    for (const GameUnitPack& pack : levelGenerator.gameUnitPacks) {
        goals.push_back(std::make_shared<Goal>(pack));
    }
}

bool LevelData::IsCompleted() const {
    if (GameManager::Instance()->gameMode == GameMode::Watery) {
        return WaterSystem::Instance()->CompleteRatio() >= 1;
    }
    // True for an empty list, so a level without goals counts as completed.
    return std::ranges::all_of(goals, &Goal::IsCompleted);
}

Goals LevelData::GetGoals() const {
    if (GameManager::Instance()->gameMode == GameMode::Watery) {
        return {std::make_shared<Goal>(WaterSystem::Instance()->flag, 1)};
    }
    return goals;
}
