#pragma once

#include "backend/model/world.h"

namespace backend {

constexpr int JOURNEY_GIFTS = 3;
constexpr int HIGHEST_JOURNEY_SCORE = std::numeric_limits<std::int16_t>::max();

/// One team's run of the team journey. The game names it by its window.
struct Journey {
    int id = 0;
    int teamId = 0;
    Instant startsAt = 0;
    Instant finishesAt = 0;
    /// When the run was first asked for.
    int teamSize = 0;
    Instant createdAt = 0;

    /// The team's totals at which the gifts are reached, rising.
    std::array<int, JOURNEY_GIFTS> Thresholds() const;
};

/// Finds the run, or begins it.
Journey OpenJourney(const World& world, int teamId, Instant startsAt, Instant finishesAt);
bool IsOnJourney(const World& world, int teamId);

void SetJourneyScore(const World& world, const Journey& journey, const std::string& playerId, int score);
int JourneyScore(const World& world, const Journey& journey, const std::string& playerId);
/// The points of those who have left stay in it.
int JourneyTotal(const World& world, const Journey& journey);

/// Refuses a gift that the team has not reached. Naming one again changes nothing.
void ClaimJourneyGift(const World& world, const Journey& journey, const std::string& playerId, int gift);
/// In the order of claiming.
std::vector<int> ClaimedJourneyGifts(const World& world, const Journey& journey, const std::string& playerId);

} // namespace backend
