#pragma once

#include "engine/core/fields.h"
#include "engine/core/named_enum.h"

#include <string>

namespace InGameEvents {

/// How hard an opponent is. The values are also the level brackets from which a run's first opponent is chosen.
NAMED_ENUM(DuelRacerRank, VeryHard = 50, Hard = 100, Medium = 250, Easy = 400, VeryEasy = 600);

namespace ZorphDuelEvent {

/// One side of a duel: the player, or the opponent that exists only on this device.
struct Racer {
    Racer() = default;
    /// An opponent's first points come after half a normal countdown.
    Racer(bool isCurrentPlayer, int sortingScore, std::string nickname, DuelRacerRank rank, int avatar, int score,
          bool hasZudOriv);

    void Describe(Fields& fields);

    /// All but the player flag.
    void Reset();
    void ResetRemainingSecondsForNewScore();
    /// Takes the tie-break key for the new score before the score changes.
    void IncreaseScore(int value, bool refreshScores);
    /// Runs the opponent's countdown; each one that runs out completes a level.
    void SetRemainingTime(int seconds);
    void CompleteFakeLevel();
    static int GetFakeScore();
    void SetCurrentPlayer(bool isPlayer) { isCurrentPlayer = isPlayer; }

    bool isCurrentPlayer = false;
    /// Among equal scores the higher key ranks first.
    int sortingScore = 0;
    std::string nickname;
    DuelRacerRank rank{};
    int score = 0;
    int remainingSecondsForNewScore = 0;
    /// 0 for none.
    int avatar = 0;
    /// Shown as a season-pass holder.
    bool hasZudOriv = false;
};

} // namespace ZorphDuelEvent

} // namespace InGameEvents
