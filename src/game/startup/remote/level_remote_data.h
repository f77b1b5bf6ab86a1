#pragma once

#include "game/startup/app_version_datas.h"

enum class LevelRank;
enum class UnitState;

/// An amount of one kind of unit: a goal, or a share of what a spawner drops.
struct GameUnitPackData {
    GameUnitPackData() = default;
    /// A `concurrentValue` of 0 stands for `value`.
    GameUnitPackData(std::string id, UnitState unitState, int value, int concurrentValue = 0);

    void Describe(Fields& fields);

    std::string ID;
    UnitState unitState{};
    int value = 0;
    int concurrentValue = 0;
};

struct GameUnitSpawnerData {
    void Describe(Fields& fields);

    int gameUnitLimit = 0;
    std::vector<GameUnitPackData> packDatas;
    std::vector<GameUnitPackData> limitedPackDatas;
};

/// The remote tuning of one level.
struct LevelRemoteData {
    void Describe(Fields& fields);

    int lvl = 0;
    LevelRank rank{};
    int move = 0;
    /// Move counts by the player's rank.
    int per25 = 0;
    int med = 0;
    int per75 = 0;
    /// The target difficulty.
    float td = 0;
    std::vector<GameUnitPackData> goals;
    std::vector<GameUnitSpawnerData> spawnerDatas;
};

/// The tuning of all levels, for a range of the game's versions.
struct LevelRemoteDatas {
    void Describe(Fields& fields);

    AppVersionDatas versionDatas;
    std::string balanceCode;
    std::string version;
    std::vector<LevelRemoteData> levelDatas;
};
