/*
 * Turns bot ranks and rank data into what a race runs on. One half draws times: a rank's own
 * seconds, a pace made of level and rank factors, and whether a session ends in sleep. The other
 * half picks bots: a level gives a bracket, the bracket a random group, and the group its ranks.
 * Groups come as relative counts or as plain lists, each kind with its own fault check. Counts are
 * normalised in place and lists shuffled in place, so using a group changes the data that holds
 * it.
 */
#include "game/events/races/racers/racer_rank.h"

#include "engine/core/random.h"
#include "game/foundation/extensions/collections.h"

#include <cmath>
#include <numbers>

namespace InGameEvents::RacerSystem {

namespace {

/// The range of a normal level's seconds for the slowest bots, the last one excluded.
constexpr int NORMAL_LEVEL_SHORTEST_SECONDS = 250;
constexpr int NORMAL_LEVEL_LONGEST_SECONDS = 550;

} // namespace

int FixedLevelSeconds(RacerRank rank) {
    switch (rank) {
    case RacerRank::VeryHard:
        return Random::Range(60, 200);
    case RacerRank::Hard:
        return Random::Range(100, 250);
    case RacerRank::Medium:
        return Random::Range(150, 400);
    case RacerRank::Easy:
        return Random::Range(200, 1200);
    case RacerRank::VeryEasy:
        return Random::Range(500, 4000);
    }
    return 0;
}

float RankFactor(RacerRank rank) {
    switch (rank) {
    case RacerRank::VeryHard:
        return veryHardRacerDurationMultiplier;
    case RacerRank::Hard:
        return hardRacerDurationMultiplier;
    case RacerRank::Medium:
        return mediumRacerDurationMultiplier;
    case RacerRank::Easy:
        return easyRacerDurationMultiplier;
    // Leaves the switch for the same 1 that a value outside the ranks gets.
    case RacerRank::VeryEasy:
        break;
    }
    return 1;
}

float LevelFactor(LevelRank rank) {
    switch (rank) {
    case LevelRank::Hard:
        return 1.33f;
    case LevelRank::VeryHard:
        return 1.66f;
    default:
        return 1;
    }
}

// A VeryHard bot on a Hard level has the factor 1.33 * 0.3 = 0.399, which turns 250 and 550 into
// 100 and 219. As the upper end is excluded, it takes 100 to 218 seconds.
int LevelCompleteDuration(RacerRank rank, LevelRank levelRank) {
    const float factor = LevelFactor(levelRank) * RankFactor(rank);
    const int low = static_cast<int>(std::nearbyint(factor * NORMAL_LEVEL_SHORTEST_SECONDS));
    const int high = static_cast<int>(std::nearbyint(factor * NORMAL_LEVEL_LONGEST_SECONDS));
    return Random::Range(low, high);
}

// The scaled score must reach a number drawn from `least` to 100. For VeryHard the scale is 1 and
// `least` is 54, so it stays awake below 54 levels and surely sleeps from 100. For VeryEasy the
// scale is about 3.33 and `least` is 0, so it may sleep at once and surely does by 31 levels.
bool SessionEndsInSleep(RacerRank rank, int sessionScore) {
    const float factor = RankFactor(rank);
    const int least = static_cast<int>(100 * (1 - std::cos((1 - factor) * std::numbers::pi / 2)));
    return factor / FASTEST_RANK_FACTOR * static_cast<float>(sessionScore) >=
           static_cast<float>(Random::Range(least, 101));
}

// The bound is inclusive, so level 100 is still served by Hard and level 101 by Medium. Finding
// the first match relies on ASCENDING_RANKS being sorted by value.
RacerRank BracketAtOrAbove(int level) {
    for (const RacerRank rank : ASCENDING_RANKS) {
        if (static_cast<int>(rank) >= level) {
            return rank;
        }
    }
    return RacerRank::VeryEasy;
}

// The bound is exclusive, so level 100 already belongs to Medium, unlike in BracketAtOrAbove. From
// level 400 on the answer stays Easy.
RacerRank BracketAbove(int level) {
    for (const RacerRank rank : ASCENDING_RANKS) {
        if (rank != RacerRank::VeryEasy && static_cast<int>(rank) > level) {
            return rank;
        }
    }
    return RacerRank::Easy;
}

void CountedRankGroup::Describe(Fields& fields) {
    fields("ID", ID);
    fields("capacity", capacity);
    fields("veryHard", veryHard);
    fields("hard", hard);
    fields("medium", medium);
    fields("easy", easy);
    fields("veryEasy", veryEasy);
}

// With a capacity of 50 and counts of 1, 1, 1, 0, 0 the factor is 16.67, which gives 16, 16, 16, 0
// and leaves 2 for `veryEasy`. Counts that are all zero make the whole capacity VeryEasy.
// Normalising again changes nothing, since the total then equals the capacity and the factor is 1.
void CountedRankGroup::Normalize() {
    if (const int total = TotalValue(); total > 0) {
        const float factor = static_cast<float>(capacity) / static_cast<float>(total);
        for (int* count : {&veryHard, &hard, &medium, &easy}) {
            *count = static_cast<int>(factor * static_cast<float>(*count));
        }
    }
    veryEasy = capacity - veryHard - hard - medium - easy;
}

std::vector<RacerRank> CountedRankGroup::GetRanks() {
    Normalize();
    std::vector<RacerRank> ranks;
    const std::pair<int, RacerRank> counts[] = {{veryHard, RacerRank::VeryHard},
                                                {hard, RacerRank::Hard},
                                                {medium, RacerRank::Medium},
                                                {easy, RacerRank::Easy},
                                                {veryEasy, RacerRank::VeryEasy}};
    for (const auto& [count, rank] : counts) {
        // A negative count would become a huge unsigned number in the insertion, so it is taken as
        // 0.
        ranks.insert(ranks.end(), std::max(0, count), rank);
    }
    return ranks;
}

void CountedRankGroupCollection::Describe(Fields& fields) {
    fields("rank", rank);
    fields("groups", groups);
}

void CountedRankGroupCollections::Describe(Fields& fields) {
    fields("collections", collections);
}

// The first collection of the bracket decides, even when it is empty. The result points into
// `collections`, so it must not outlive a change to those vectors.
CountedRankGroup* CountedRankGroupCollections::GetRandomGroup(RacerRank rank) {
    for (CountedRankGroupCollection& collection : collections) {
        if (collection.rank == rank) {
            return collection.groups.empty()
                       ? nullptr
                       : &collection.groups[Random::Range(0, static_cast<int>(collection.groups.size()))];
        }
    }
    return nullptr;
}

std::vector<std::string> CountedRankGroupCollections::Faults(int botCount) const {
    std::vector<std::string> faults;
    // VeryEasy is checked as well, because BracketAtOrAbove can return it for the highest levels.
    for (const RacerRank bracket : ASCENDING_RANKS) {
        const auto collection = std::ranges::find(collections, bracket, &CountedRankGroupCollection::rank);
        if (collection == collections.end() || collection->groups.empty()) {
            faults.push_back(fmt::format("no rank group for the bracket {}", EnumName(bracket)));
            continue;
        }
        // Taken by value because GetRanks normalises the group it is called on, and a check must
        // leave the data as it was.
        for (CountedRankGroup group : collection->groups) {
            if (const int ranks = static_cast<int>(group.GetRanks().size()); ranks < botCount) {
                faults.push_back(fmt::format("the rank group {} of the bracket {} gives {} ranks to {} bots", group.ID,
                                             EnumName(bracket), ranks, botCount));
            }
        }
    }
    return faults;
}

void RankGroup::Describe(Fields& fields) {
    fields("ranks", ranks);
}

void RacerRankData::Describe(Fields& fields) {
    fields("playerRank", playerRank);
    fields("racersRankGroups", racersRankGroups);
}

namespace Extensions {

int GetRemainingSeconds(RacerRank rank) {
    return FixedLevelSeconds(rank);
}

// Entries of the bracket without groups are passed over, so a later entry of the same bracket can
// still serve. The group returned is the stored one, not a copy, and keeps its new order.
RankGroup* GetRandomRankGroup(std::vector<RacerRankData>& rankData, int userLevel) {
    const RacerRank bracket = BracketAbove(userLevel);
    for (RacerRankData& data : rankData) {
        if (data.playerRank == bracket && !data.racersRankGroups.empty()) {
            RankGroup& group = data.racersRankGroups[Random::Range(0, static_cast<int>(data.racersRankGroups.size()))];
            ::Extensions::Shuffle(group.ranks, 0);
            return &group;
        }
    }
    return nullptr;
}

std::vector<std::string> RankDataFaults(const std::vector<RacerRankData>& rankData, int botCount) {
    std::vector<std::string> faults;
    for (const RacerRank bracket : ASCENDING_RANKS) {
        // BracketAbove never returns VeryEasy, so no player would draw from such an entry and its
        // absence is no fault.
        if (bracket == RacerRank::VeryEasy) {
            continue;
        }
        // Matches the condition in GetRandomRankGroup, so the entry measured here is the very one
        // that players of the bracket draw from.
        const auto data = std::ranges::find_if(rankData, [bracket](const RacerRankData& entry) {
            return entry.playerRank == bracket && !entry.racersRankGroups.empty();
        });
        if (data == rankData.end()) {
            faults.push_back(fmt::format("no rank group for the bracket {}", EnumName(bracket)));
            continue;
        }
        for (const RankGroup& group : data->racersRankGroups) {
            if (const int ranks = static_cast<int>(group.ranks.size()); ranks < botCount) {
                faults.push_back(fmt::format("a rank group of the bracket {} gives {} ranks to {} bots",
                                             EnumName(bracket), ranks, botCount));
            }
        }
    }
    return faults;
}

} // namespace Extensions

} // namespace InGameEvents::RacerSystem
