#pragma once

#include "engine/core/named_enum.h"
#include "game/foundation/singleton.h"

NAMED_ENUM(GamePlayState, None, Win, Lose);

/// A short-term score of the player's skill, moved by each try at a level, and the count of failed tries. Its rank,
/// from 1 (strongest) to 4, tunes the field; the rank of `GameplayHistory` chooses the moves.
class UserRankingSystem : public Singleton<UserRankingSystem> {
public:
    /// 3 throughout an easy game.
    int GetUserRank() const;
    /// The score's rank, easy game or not.
    int GetUserRankForLevelEditor();

    void IncreaseRankingScore(int movesLeft);
    void DecreaseRankingScore();
    void IncreaseLevelTryCount(bool increaseWithSessionTryCount);
    void ResetLevelTryCount();
    /// Takes the scores and the tries as stored, once another copy has taken the place of the stored ones.
    void ReadStoredScores();
    /// The failed tries of the current level.
    int LevelTryCount() const { return levelTryCount; }
    int LevelTryCountInSession() const { return levelTryCountInSession; }

    GamePlayState gamePlayState = GamePlayState::None;

protected:
    void Awake() override;

private:
    void CalculateUserRank();
    void SetCachedRankingScore(int score);
    void SaveLevelTryCount();

    int userRank = 0;
    /// As it was after the last win.
    int rankingScore = 1;
    /// The same, less the failures since.
    int cachedRankingScore = 1;
    int levelTryCount = 0;
    int levelTryCountInSession = 0;
};
