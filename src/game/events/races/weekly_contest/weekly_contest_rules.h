#pragma once

#include "game/events/races/racers/racer_rank.h"
#include "game/level/content/level_rank.h"

/// How the weekly contest's bots play: their time for a level, and when and how long they sleep.
namespace InGameEvents::WeeklyContestRules {

/// Seconds for one level, drawn from the range of the bot's rank and the level's.
int LevelCompleteDuration(RacerSystem::RacerRank racerRank, LevelRank levelRank);
/// Asked after each level with the bot's score and session after it. A fast bot plays long sessions, a slow one may
/// sleep after its first level; a bot without points never sleeps.
bool IsRacerNeedsToSleep(int score, RacerSystem::RacerRank rank, int sessionScore);
/// The length of a bot's sleep by the sleeps it has had: three of each length, then the lengths come round again.
int SleepSeconds(int sessionCount);

} // namespace InGameEvents::WeeklyContestRules
