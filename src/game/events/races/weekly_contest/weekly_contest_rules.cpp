/*
 * Decides when and how long the contest's bots sleep, and which phrase a change of the player's
 * place earns. The functions work from their arguments alone and keep no state.
 */
#include "game/events/races/weekly_contest/weekly_contest_rules.h"

#include "engine/core/random.h"

#include <array>

namespace InGameEvents::WeeklyContestRules {

using RacerSystem::RacerRank;

namespace {

constexpr std::array SLEEP_SECONDS{28800, 32400, 36000};
constexpr int SESSIONS_PER_SLEEP_LENGTH = 3;
constexpr int FIRST_PLACE = 0;
constexpr int SECOND_PLACE = 1;
constexpr int THIRD_PLACE = 2;
constexpr int LAST_PLACE_TOLD_OF_A_FALL = 3;

} // namespace

bool IsRacerNeedsToSleep(int score, RacerRank rank, int sessionScore) {
    return score != 0 && RacerSystem::SessionEndsInSleep(rank, sessionScore);
}

int SleepSeconds(int sessionCount) {
    // Counts 0 to 2 give 28800 seconds and 3 to 5 give 32400; 9 starts over, as 9 / 3 = 3 and 3 %
    // 3 = 0. A negative count is clamped to the first length.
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
    // Places count from 0, and place + change is the place before the fall. From 3 down to 5 gives
    // 5 - 2 = 3 and is told; from 4 down to 5 gives 4 and is not.
    if (change < 0 && place + change <= LAST_PLACE_TOLD_OF_A_FALL) {
        return "InGameEvents/WeeklyContest/PassedByOpponent";
    }
    return "";
}

} // namespace InGameEvents::WeeklyContestRules
