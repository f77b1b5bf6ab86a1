/*
 * Simulates a racer's scoring over time. A racer who is not the current player starts with a
 * countdown drawn from the range of its rank. SetRemainingTime runs it down, and each time it runs
 * out, random points are added and a new countdown is drawn. The duel, looked up anew at each use,
 * supplies the sorting score and may be absent.
 */
#include "game/events/duel_collection/zorph_duel/zorph_duel_racer.h"

#include "engine/core/random.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/server/services/time_service.h"

namespace InGameEvents::ZorphDuelEvent {

namespace {

constexpr int FEWEST_POINTS = 20;
constexpr int MOST_POINTS = 99;
/// When a countdown reaches this, the server's clock is checked, so that the next points come on time.
constexpr int VERIFY_AT_SECONDS = 10;

struct CountdownRange {
    DuelRacerRank rank;
    int shortest;
    int longest;
};

constexpr std::array COUNTDOWNS{
    CountdownRange{DuelRacerRank::VeryHard, 60, 229}, CountdownRange{DuelRacerRank::Hard, 100, 299},
    CountdownRange{DuelRacerRank::Medium, 150, 499}, CountdownRange{DuelRacerRank::Easy, 210, 999},
    CountdownRange{DuelRacerRank::VeryEasy, 370, 1399}};

// Null for a rank outside the table, so callers must check. Otherwise the pointer is into the
// constant table and stays valid.
const CountdownRange* RangeOf(DuelRacerRank rank) {
    const auto found = std::ranges::find(COUNTDOWNS, rank, &CountdownRange::rank);
    return found == COUNTDOWNS.end() ? nullptr : &*found;
}

Ref<ZorphDuel> Duel() {
    const Ref<InGameEventSystem> events = InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<ZorphDuel>() : nullptr;
}

} // namespace

Racer::Racer(bool isCurrentPlayer, int sortingScore, std::string nickname, DuelRacerRank rank, int avatar, int score,
             bool hasZudOriv)
    : isCurrentPlayer(isCurrentPlayer), sortingScore(sortingScore), nickname(std::move(nickname)), rank(rank),
      score(score), avatar(avatar), hasZudOriv(hasZudOriv) {
    if (!isCurrentPlayer) {
        ResetRemainingSecondsForNewScore();
        // The first points come in half the usual time: VeryHard draws 60 to 229 seconds and so
        // starts with 30 to 114.
        remainingSecondsForNewScore /= 2;
    }
}

void Racer::Describe(Fields& fields) {
    fields("isCurrentPlayer", isCurrentPlayer);
    fields("sortingScore", sortingScore);
    fields("nickname", nickname);
    fields("rank", rank);
    fields("score", score);
    fields("remainingSecondsForNewScore", remainingSecondsForNewScore);
    fields("avatar", avatar);
    fields("hasZudOriv", hasZudOriv);
}

void Racer::Reset() {
    *this = Racer(isCurrentPlayer, 0, "", {}, 0, 0, false);
    // For an opponent the constructor may just have drawn a countdown, which must not outlast the
    // reset.
    remainingSecondsForNewScore = 0;
}

void Racer::ResetRemainingSecondsForNewScore() {
    if (const CountdownRange* range = RangeOf(rank)) {
        remainingSecondsForNewScore = Random::Range(range->shortest, range->longest + 1);
    }
}

void Racer::IncreaseScore(int value, bool refreshScores) {
    // A record outside any duel has nobody to tie with.
    const Ref<ZorphDuel> duel = Duel();
    // Taken from the new total, before score itself changes.
    sortingScore = duel ? duel->GetSortingScore(score + value) : 0;
    score += value;
    if (refreshScores && duel) {
        duel->RefreshRacerScores();
    }
}

// Takes the seconds that have passed, not the time left. One long step can score several times:
// with 30 left, 100 seconds give points and carry 70 over; a new countdown of 65 then gives points
// again and carries 5.
void Racer::SetRemainingTime(int seconds) {
    // A rank of no known countdown could never draw a new one, and would score without end.
    if (!RangeOf(rank)) {
        return;
    }
    while (seconds > 0) {
        remainingSecondsForNewScore -= seconds;
        if (remainingSecondsForNewScore > 0) {
            // Only an exact hit counts; a step from 12 to 8 skips the check.
            if (remainingSecondsForNewScore == VERIFY_AT_SECONDS) {
                ZubZorphServices::TimeService().VerifyServerTime();
            }
            return;
        }
        CompleteFakeLevel();
        // The overshoot must be saved before the next line overwrites the countdown. The loop ends
        // because every range starts above zero.
        seconds = -remainingSecondsForNewScore;
        ResetRemainingSecondsForNewScore();
        if (const Ref<ZorphDuel> duel = Duel()) {
            duel->TryToSlowDownOpponent();
        }
    }
}

void Racer::CompleteFakeLevel() {
    IncreaseScore(GetFakeScore(), false);
}

int Racer::GetFakeScore() {
    return Random::Range(FEWEST_POINTS, MOST_POINTS + 1);
}

} // namespace InGameEvents::ZorphDuelEvent
