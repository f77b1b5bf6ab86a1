#pragma once

#include "game/events/races/racers/place_change.h"
#include "game/events/races/racers/racer_rank.h"
#include "game/level/content/level_rank.h"

#include <optional>
#include <string>
#include <utility>

/// How the weekly contest's bots play: their time for a level, and when and how long they sleep.
namespace InGameEvents::WeeklyContestRules {

/// Seconds for one level, drawn from the range of the bot's rank and the level's.
using RacerSystem::LevelCompleteDuration;
/// Asked after each level with the bot's score and session after it. A fast bot plays long sessions, a slow one may
/// sleep after its first level; a bot without points never sleeps.
bool IsRacerNeedsToSleep(int score, RacerSystem::RacerRank rank, int sessionScore);
/// The length of a bot's sleep by the sleeps it has had: three of each length, then the lengths come round again.
int SleepSeconds(int sessionCount);

using RacerSystem::PlaceChange;
using RacerSystem::TrackPlace;
/// The phrase of the bubble over the leaderboard tab after such a change; empty for none. A climb is told by the
/// place it reached, a fall only to a player who had been among the first four.
std::string ButtonMessageKey(const PlaceChange& placeChange);

} // namespace InGameEvents::WeeklyContestRules
