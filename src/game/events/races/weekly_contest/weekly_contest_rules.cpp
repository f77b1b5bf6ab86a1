#include "game/events/races/weekly_contest/weekly_contest_rules.h"

#include "engine/core/random.h"

#include <array>
#include <cmath>
#include <numbers>

namespace InGameEvents::WeeklyContestRules {

using RacerSystem::FASTEST_RANK_FACTOR;
using RacerSystem::LevelFactor;
using RacerSystem::RacerRank;
using RacerSystem::RankFactor;

namespace {

constexpr int MIN_NORMAL_LEVEL_SECONDS = 250;
constexpr int MAX_NORMAL_LEVEL_SECONDS = 550;
constexpr std::array SLEEP_SECONDS{28800, 32400, 36000};
constexpr int SESSIONS_PER_SLEEP_LENGTH = 3;
constexpr int FIRST_PLACE = 0;
constexpr int SECOND_PLACE = 1;
constexpr int THIRD_PLACE = 2;
constexpr int LAST_PLACE_TOLD_OF_A_FALL = 3;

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
