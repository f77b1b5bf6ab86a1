#pragma once

#include "engine/core/date_time.h"
#include "engine/core/named_enum.h"
#include "game/events/races/racers/bot_race.h"
#include "game/level/content/level_rank.h"

#include <memory>
#include <string>
#include <vector>

namespace InGameEvents {

/// Where the league of a pass stands. `Passive` is also a league that has been settled.
NAMED_ENUM(MastersLeagueState, Passive, ReadyForTutorial, ReadyToStart, Active, Finished);
using MastersLeagueRacerRank = RacerSystem::RacerRank;

namespace ZudOrivEvent {

/// An entry of the league, stored under these names. Bots also count the sleeps they have begun.
struct Racer : RacerSystem::BotRacer {
    void Describe(Fields& fields) override;

    int sessionCount = 0;
};

/// The clock of the league's bots: how long a level takes them, and when and how long they sleep.
namespace RacerScoreVariables {

inline constexpr int sessionCountThreshold = 3;
inline constexpr int sleepDurations[] = {28800, 32400, 36000};

/// The racer factor: 1 for the easiest bots, 0.3 for the hardest.
float GetRacerRankMultiplier(MastersLeagueRacerRank racerRank);
float GetLevelRankMultiplier(LevelRank levelRank);
/// Drawn anew for each level.
int GetLevelCompleteDuration(MastersLeagueRacerRank racerRank, LevelRank levelRank);
/// Drawn anew each time: harder bots play longer sessions before they rest.
bool IsRacerNeedsToSleep(int score, MastersLeagueRacerRank racerRank, int sessionScore);
int GetSleepDuration(int index);

} // namespace RacerScoreVariables

/// The seconds to the bot's next finished level, which may be a sleep first; a sleep starts a new session.
int ResetRemainingSecondsForNewScore(Racer& racer, LevelRank levelRank);

} // namespace ZudOrivEvent

/// The league's part of the pass data. The pass carries it over into each new pass.
struct MastersLeagueData {
    void Describe(Fields& fields);

    MastersLeagueState state = MastersLeagueState::Passive;
    int score = 0;
    int shuffleSeed = 0;
    std::string racersGroupID;
    std::vector<std::shared_ptr<ZudOrivEvent::Racer>> racers;
    DateTime lastKnownDateTime;
    DateTime startDateTime;
};

} // namespace InGameEvents
