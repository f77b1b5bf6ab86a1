#pragma once

#include "engine/core/per_run.h"
#include "game/foundation/singleton.h"
#include "game/level/content/spawning/level_limited_unit_spawner.h"

class UnitSpawner;

namespace LevelEditor {
class LevelGenerator;
}

/// Makes a level that the player has failed often enough an easy game, in which it measures the progress through each
/// zone and has the spawners help when the player is behind.
class GameZoneProfiler : public Singleton<GameZoneProfiler> {
public:
    /// The profile of one zone.
    class GameZoneData {
    public:
        GameZoneData(const LevelLimitedUnitSpawner& limitedUnitSpawner, int totalMoveCount, int extraMoveCount);

        void SetGameZoneCompleteRatio();
        void SetLimitedUnitsSpawnRatio(UnitSpawner& unitSpawner);
        /// With an `easing` of 1, a player who is ahead keeps the usual limit; with 0 it may fall.
        int GetConcurrentLimit(const LevelLimitedUnitData& entry, float easing) const;

        int totalMoveCount = 0;
        /// Starts with what the zone before left over, and may go below 0.
        int currentMoveCount = 0;
        /// Near 1 when all goes to plan, and lower when the player is behind.
        float gameZoneCompleteRatio = 1;

    private:
        int gameZoneGoalCount = 0;
        /// The limited supplies that count for a goal.
        std::vector<std::shared_ptr<LevelLimitedUnitData>> levelLimitedUnitDatas;
    };

    /// Asked afresh at each call, whereas `isActive` holds for the whole level.
    bool IsEasyGame() const;
    void Initialize(const Ref<LevelEditor::LevelGenerator>& levelGenerator);
    void SetZone(const LevelLimitedUnitSpawner& limitedUnitSpawner);
    void DecreaseMoveCount();
    /// To be called when goals have moved on.
    void RefreshRatios();
    /// 1 outside an easy game.
    float GetGameZoneCompleteRatio() const;

    /// While on, no level is an easy game.
    static inline PerRun<bool> isDebugMode;

    bool isActive = false;
    Ref<UnitSpawner> unitSpawner;

private:
    void CheckMovesLeft();

    int moveCountForPerGameZone = 0;
    std::optional<GameZoneData> currentGameZoneData;
};
