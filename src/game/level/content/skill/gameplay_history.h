#pragma once

#include "engine/core/date_time.h"
#include "game/level/content/skill/positive_item_tracker.h"

namespace Gameplay {

/// How one level went, over all its tries.
struct GameplayInfo {
    void Describe(Fields& fields);

    /// Of the failed tries, in percent; 100 without any.
    float AverageCompleteRatio() const;
    /// How much help the winning try had.
    int PositiveItemScore() const;
    void IncreaseTryCount() { tryCount = tryCount.value_or(0) + 1; }

    /// The level's number, from 1.
    int levelIndex = 0;
    /// 0 until the level is won.
    int totalMoveCount = 0;
    int usedMoveCount = 0;
    std::optional<int> tryCount;
    std::optional<int> extraMoveCount;
    /// An easier rank, pinned until the level is won.
    std::optional<int> staticUserRank;
    std::optional<std::vector<PositiveItemUsage>> positiveItemUsages;
    /// The run and the time of the last failed try that got anywhere.
    std::optional<std::int64_t> sessionID;
    std::optional<DateTime> attendDate;
    std::optional<std::vector<float>> completeRatios;
};

/// Each threshold of the total score is A + B * e^(C * level).
struct UserRankLimitCoefficients {
    void Describe(Fields& fields);

    double lowEloThresholdA = 1528.5611186458748;
    double lowEloThresholdB = -1258.8537311388582;
    double lowEloThresholdC = -0.0002621895869638429;
    double midEloThresholdA = 1153.27511275946;
    double midEloThresholdB = -653.7514415127471;
    double midEloThresholdC = -0.0010521582983859757;
    double highEloThresholdA = 1401.8361145991398;
    double highEloThresholdB = -765.6381367412471;
    double highEloThresholdC = -0.0022034088121670355;
};

/// The records of the last levels, and the rank that they earn: from 1 (strongest) to 4. It chooses a level's moves.
namespace GameplayHistory {

struct UserRank {
    int rank = 0;
    /// An easier one, for a player who is stuck or back after a break.
    std::optional<int> stuckRank;
};

/// Tells this run of the game from others.
std::int64_t SessionID();
/// The current level's number.
int CurrentLevel();
/// By level index.
const std::vector<float>& TargetDifficulties();
const UserRankLimitCoefficients& GetUserRankLimitCoefficients();
void SetUserRankLimitCoefficients(const UserRankLimitCoefficients& coefficients);

/// Takes the records of another copy, as stored, in place of these, but for those here that are newer: the levels
/// after the copy's newest, and that level where it was tried more often here. Says whether there were such, which
/// the copy then lacks; a copy that does not read lacks everything, and changes nothing.
bool TakeRecordsOf(std::string_view copy);

void Win(int totalMoveCount, int usedMoveCount, std::optional<int> extraMoveCount);
/// Takes how far the try got, in percent; by default that is read from the level's goals.
void Lose(std::optional<float> completeRatio = std::nullopt);

UserRank GetUserRank();
/// 0 until enough levels are finished.
float GetTotalScore();
float GetLevelScore(const GameplayInfo& info);
int GetWinStreakCount();
std::optional<GameplayInfo> GetLastGameplayInfo();
/// Of the newest record, unless one is given.
std::optional<double> GetElapsedMinutesSinceLastAttendDate(std::optional<GameplayInfo> gameplayInfo = std::nullopt);
/// Reports the ranks to analytics when they have changed.
void SetCustomDimension02(int rank, std::optional<int> secondaryRank);
std::optional<int> GetSecondaryUserRankForGoldenStreak(int rank);

} // namespace GameplayHistory

} // namespace Gameplay
