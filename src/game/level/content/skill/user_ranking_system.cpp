/*
 * Moves a stored skill score after each win or loss and turns it into a rank. Two scores work
 * together: between reads of the store, rankingScore changes only with a win, while
 * cachedRankingScore also drops with losses and is the one that the rank comes from. A win makes
 * the two equal again. Scores and the try count are written to the player prefs as they change,
 * which lets ReadStoredScores pick them up; the session's try count is not stored.
 */
#include "game/level/content/skill/user_ranking_system.h"

#include "engine/core/numbers.h"
#include "engine/core/types.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/server/services/user_data_service.h"
#include "game/services/analytics/event_logger.h"

REGISTER_TYPE(UserRankingSystem);

namespace {

constexpr int MAX_SCORE = 100;
constexpr int MIN_SCORE = -40;
constexpr float SCORE_PER_RANK = 33.4f;
constexpr int WEAKEST_RANK = 4;
constexpr int EASY_GAME_RANK = 3;

constexpr int MAX_GAIN = 15;
constexpr float SHARE_KEPT_AFTER_FAILURES = 0.75f;
constexpr int PENALTY_PER_TRY = 10;
constexpr int MAX_PENALTY = 30;
constexpr int STUCK_TRY_COUNT = 5;

} // namespace

void UserRankingSystem::Awake() {
    Singleton::Awake();
    ReadStoredScores();
}

void UserRankingSystem::ReadStoredScores() {
    rankingScore = std::clamp(QZPlayerPrefs::GetInt(PlayerprefKeys::rankingScore), 1, MAX_SCORE);
    // Without a stored cached score there are no losses to carry over, so it starts out equal to
    // the ranking score. Its lower bound is MIN_SCORE, as losses can take it below 0.
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::cachedRankingScore)) {
        QZPlayerPrefs::SetInt(PlayerprefKeys::cachedRankingScore, rankingScore);
    }
    cachedRankingScore = std::clamp(QZPlayerPrefs::GetInt(PlayerprefKeys::cachedRankingScore), MIN_SCORE, MAX_SCORE);
    levelTryCount = QZPlayerPrefs::GetInt(PlayerprefKeys::levelTryCount);
    CalculateUserRank();
}

int UserRankingSystem::GetUserRank() const {
    return GameZoneProfiler::Instance() && GameZoneProfiler::Instance()->isActive ? EASY_GAME_RANK : userRank;
}

int UserRankingSystem::GetUserRankForLevelEditor() {
    CalculateUserRank();
    return userRank;
}

// Scores from 0 to 33 give rank 3, 34 to 66 rank 2 and 67 to 100 rank 1; below 0 the rank is 4.
// The max with 1 lets a score of 0 earn one rank, as 1 does: 1 / 33.4 rounds up to 1, and 4 - 1 =
// 3.
void UserRankingSystem::CalculateUserRank() {
    const int ranksEarned = Numbers::CeilToInt(static_cast<float>(std::max(cachedRankingScore, 1)) / SCORE_PER_RANK);
    userRank = WEAKEST_RANK - (cachedRankingScore < 0 ? 0 : ranksEarned);
}

void UserRankingSystem::SetCachedRankingScore(int score) {
    cachedRankingScore = score;
    QZPlayerPrefs::SetInt(PlayerprefKeys::cachedRankingScore, score);
    CalculateUserRank();
}

void UserRankingSystem::IncreaseRankingScore(int movesLeft) {
    gamePlayState = GamePlayState::Win;
    if (levelTryCount < 1) {
        rankingScore = std::min(MAX_SCORE, rankingScore + std::min(movesLeft, MAX_GAIN));
    } else {
        // From a score of 60, one loss leaves 50 cached, above the kept 45, so the win gives 50. A
        // second loss leaves 30 cached, and the win gives 45.
        const int kept = Numbers::CeilToInt(static_cast<float>(rankingScore) * SHARE_KEPT_AFTER_FAILURES);
        rankingScore = std::max(kept, cachedRankingScore);
        ResetLevelTryCount();
    }
    SetCachedRankingScore(rankingScore);
    QZPlayerPrefs::SetInt(PlayerprefKeys::rankingScore, rankingScore);
    // With the win, so that the server's copy, should it ever take the save's place, holds the skill that the win
    // showed and does not tune the next levels for a weaker player.
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                           {ZubZorphAPI::Models::UserDataType::PlayerPrefData});
    }
}

void UserRankingSystem::DecreaseRankingScore() {
    gamePlayState = GamePlayState::Lose;
    // The count goes up before the penalty is worked out from it, so the first loss costs 10, the
    // second 20 and later ones 30 each. A score of 5 drops to 0 on the first loss and to -20 on
    // the second.
    IncreaseLevelTryCount(true);
    const int penalty = std::min(levelTryCount * PENALTY_PER_TRY, MAX_PENALTY);
    // A positive score stops at 0 before it goes below.
    SetCachedRankingScore(std::max(cachedRankingScore - penalty, cachedRankingScore > 0 ? 0 : MIN_SCORE));
}

void UserRankingSystem::IncreaseLevelTryCount(bool increaseWithSessionTryCount) {
    ++levelTryCount;
    levelTryCountInSession += increaseWithSessionTryCount ? 1 : 0;
    // The key must be checked before SaveLevelTryCount writes it below, or the first loss would go
    // unlogged.
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::levelTryCount)) {
        EventLogger::LogFirstLose();
    }
    // An equality test, so the event goes out as the count reaches 5 and not again at 6.
    if (levelTryCount == STUCK_TRY_COUNT) {
        EventLogger::LogLevelStuck();
    }
    SaveLevelTryCount();
}

void UserRankingSystem::ResetLevelTryCount() {
    levelTryCount = levelTryCountInSession = 0;
    SaveLevelTryCount();
}

void UserRankingSystem::SaveLevelTryCount() {
    QZPlayerPrefs::SetInt(PlayerprefKeys::levelTryCount, levelTryCount);
    LevelSignals::OnLevelTryCountChanged(levelTryCount);
}
