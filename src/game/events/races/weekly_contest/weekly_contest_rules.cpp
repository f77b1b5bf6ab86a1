#include "game/events/races/weekly_contest/weekly_contest_rules.h"

#include "engine/core/random.h"

#include <array>
#include <cmath>
#include <numbers>

namespace InGameEvents::WeeklyContestRules {

using RacerSystem::RacerRank;

namespace {

constexpr int MIN_NORMAL_LEVEL_SECONDS = 250;
constexpr int MAX_NORMAL_LEVEL_SECONDS = 550;
constexpr float HARD_LEVEL_FACTOR = 1.33f;
constexpr float VERY_HARD_LEVEL_FACTOR = 1.66f;
constexpr std::array SLEEP_SECONDS{28800, 32400, 36000};
constexpr int SESSIONS_PER_SLEEP_LENGTH = 3;
/// A bot of the fastest rank plays this share of the slowest one's time; the others lie between.
constexpr float FASTEST_RANK_FACTOR = 0.3f;
constexpr int FIRST_PLACE = 0;
constexpr int SECOND_PLACE = 1;
constexpr int THIRD_PLACE = 2;
constexpr int LAST_PLACE_TOLD_OF_A_FALL = 3;

float RankFactor(RacerRank rank) {
    switch (rank) {
    case RacerRank::VeryHard:
        return 0.3f;
    case RacerRank::Hard:
        return 0.45f;
    case RacerRank::Medium:
        return 0.6f;
    case RacerRank::Easy:
        return 0.75f;
    default:
        return 1.0f;
    }
}

float LevelFactor(LevelRank rank) {
    switch (rank) {
    case LevelRank::Hard:
        return HARD_LEVEL_FACTOR;
    case LevelRank::VeryHard:
        return VERY_HARD_LEVEL_FACTOR;
    default:
        return 1.0f;
    }
}

} // namespace

int LevelCompleteDuration(RacerRank racerRank, LevelRank levelRank) {
    const float factor = LevelFactor(levelRank) * RankFactor(racerRank);
    const int low = static_cast<int>(std::nearbyint(factor * MIN_NORMAL_LEVEL_SECONDS));
    const int high = static_cast<int>(std::nearbyint(factor * MAX_NORMAL_LEVEL_SECONDS));
    return Random::Range(low, high);
}

bool IsRacerNeedsToSleep(int score, RacerRank rank, int sessionScore) {
    if (score == 0) {
        return false;
    }
    const float factor = RankFactor(rank);
    const float easeInSine = 1.0f - std::cos((1.0f - factor) * std::numbers::pi_v<float> / 2);
    const int least = static_cast<int>(100 * easeInSine);
    const int drawn = Random::Range(least, 101);
    return factor / FASTEST_RANK_FACTOR * static_cast<float>(sessionScore) >= static_cast<float>(drawn);
}

int SleepSeconds(int sessionCount) {
    const int index = (sessionCount / SESSIONS_PER_SLEEP_LENGTH) % static_cast<int>(SLEEP_SECONDS.size());
    return SLEEP_SECONDS[std::clamp(index, 0, static_cast<int>(SLEEP_SECONDS.size()) - 1)];
}

PlaceChange TrackPlace(const std::optional<PlaceChange>& held, int newPlace) {
    return {newPlace, held ? held->second + held->first - newPlace : 0};
}

std::string ButtonMessageKey(const PlaceChange& placeChange) {
    const auto [place, change] = placeChange;
    if (change >= 1) {
        switch (place) {
        case FIRST_PLACE:
            return "InGameEvents/WeeklyContest/FirstPlace";
        case SECOND_PLACE:
            return "InGameEvents/WeeklyContest/SecondPlace";
        case THIRD_PLACE:
            return "InGameEvents/WeeklyContest/ThirdPlace";
        default:
            return "InGameEvents/WeeklyContest/PassedOpponent";
        }
    }
    if (change < 0 && place + change <= LAST_PLACE_TOLD_OF_A_FALL) {
        return "InGameEvents/WeeklyContest/PassedByOpponent";
    }
    return "";
}

} // namespace InGameEvents::WeeklyContestRules
