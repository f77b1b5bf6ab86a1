#pragma once

#include "engine/core/fields.h"
#include "engine/core/named_enum.h"
#include "game/level/content/level_rank.h"

#include <string>
#include <vector>

namespace InGameEvents::RacerSystem {

/// How hard a bot is. The value is also the level up to which a bracket of players is served by it.
NAMED_ENUM(RacerRank, VeryHard = 50, Hard = 100, Medium = 250, Easy = 400, VeryEasy = 600);

inline constexpr RacerRank ASCENDING_RANKS[] = {RacerRank::VeryHard, RacerRank::Hard, RacerRank::Medium,
                                                RacerRank::Easy, RacerRank::VeryEasy};

/// The seconds a bot of this rank takes for a level, drawn anew for each level; 0 for a value outside the ranks.
int FixedLevelSeconds(RacerRank rank);

/// For the races whose bots play at a pace: the share of the slowest bots' time that a rank takes, from
/// `FASTEST_RANK_FACTOR` for the hardest to 1 for the easiest.
float RankFactor(RacerRank rank);
inline constexpr float veryHardRacerDurationMultiplier = 0.3f;
inline constexpr float hardRacerDurationMultiplier = 0.45f;
inline constexpr float mediumRacerDurationMultiplier = 0.6f;
inline constexpr float easyRacerDurationMultiplier = 0.75f;
inline constexpr float FASTEST_RANK_FACTOR = veryHardRacerDurationMultiplier;
/// How many times a normal level's time a level of this rank takes.
float LevelFactor(LevelRank rank);
/// The seconds a bot of that rank takes for a level of that rank, drawn anew each time: a normal level's 250 to 549
/// seconds, scaled by both factors and rounded half to even.
int LevelCompleteDuration(RacerRank rank, LevelRank levelRank);
/// Whether a bot with points goes to sleep after `sessionScore` levels since its last sleep, drawn anew each time: the
/// stronger ranks sleep after longer runs.
bool SessionEndsInSleep(RacerRank rank, int sessionScore);

/// The first rank whose value is at least the level, or `VeryEasy` above them all: the bracket of the races that
/// count their bots by rank.
RacerRank BracketAtOrAbove(int level);
/// The first rank but `VeryEasy` whose value is above the level, or `Easy` above them all.
RacerRank BracketAbove(int level);

/// A group of bots written as relative counts of each rank, which a `capacity` of bots shares out.
struct CountedRankGroup {
    void Describe(Fields& fields);

    /// Shares the capacity out in proportion to the counts, in place. What rounding loses goes to `veryEasy`.
    void Normalize();
    /// The hardest first; normalises first.
    std::vector<RacerRank> GetRanks();
    int TotalValue() const { return veryHard + hard + medium + easy + veryEasy; }

    std::string ID;
    int capacity = 50;
    int veryHard = 0;
    int hard = 0;
    int medium = 0;
    int easy = 0;
    int veryEasy = 0;
};

/// The groups that serve one bracket.
struct CountedRankGroupCollection {
    void Describe(Fields& fields);

    RacerRank rank = RacerRank::VeryHard;
    std::vector<CountedRankGroup> groups;
};

struct CountedRankGroupCollections {
    void Describe(Fields& fields);

    /// A random group of the collection of that bracket; null when the bracket has none.
    CountedRankGroup* GetRandomGroup(RacerRank rank);
    /// What keeps the collections from serving every player with `botCount` bots: a bracket without a group, or a
    /// group that shares out fewer ranks than that. Such data is rejected, not made up for.
    std::vector<std::string> Faults(int botCount) const;

    std::vector<CountedRankGroupCollection> collections;
};

/// The ranks of one race's bots, one entry for each bot.
struct RankGroup {
    void Describe(Fields& fields);

    std::vector<RacerRank> ranks;
};

/// The groups that serve the players of one bracket.
struct RacerRankData {
    void Describe(Fields& fields);

    RacerRank playerRank = RacerRank::VeryHard;
    std::vector<RankGroup> racersRankGroups;
};

namespace Extensions {

/// The fixed level time of a rank.
int GetRemainingSeconds(RacerRank rank);
/// A random group of the bracket above the level, its ranks shuffled in place with seed 0, so that the order moves on
/// from one call to the next. Null when the bracket has no groups.
RankGroup* GetRandomRankGroup(std::vector<RacerRankData>& rankData, int userLevel);
/// As `CountedRankGroupCollections::Faults`, for the brackets that `GetRandomRankGroup` serves.
std::vector<std::string> RankDataFaults(const std::vector<RacerRankData>& rankData, int botCount);

} // namespace Extensions

} // namespace InGameEvents::RacerSystem
