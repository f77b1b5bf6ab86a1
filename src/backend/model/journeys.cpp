/*
 * Keeps a team's journeys: timed runs in which the members' scores add up towards gifts.
 * OpenJourney finds or creates the row, and the other functions use its id to store scores and
 * claims. Thresholds derives the points each gift needs from the run's length and the team size
 * stored in that row, and ClaimJourneyGift compares them with JourneyTotal.
 */
#include "backend/model/journeys.h"

namespace backend {
namespace {

/// What each member has to add on each day for the team to reach each gift.
constexpr std::array<int, JOURNEY_GIFTS> POINTS_A_DAY = {1, 3, 5};
/// Smaller teams are measured as if they were this large, and longer runs as if they were this long.
constexpr int SMALLEST_TEAM = 3;
constexpr Duration LONGEST_RUN = 7 * DAY;

Journey ReadJourney(const Row& row) {
    return {row.Int("id"),           row.Int("team_id"),   row.Long("starts_at"),
            row.Long("finishes_at"), row.Int("team_size"), row.Long("created_at")};
}

} // namespace

std::array<int, JOURNEY_GIFTS> Journey::Thresholds() const {
    // Whole days only, from 1 to 7: a run of three and a half days counts as 3. With a team of 2,
    // measured as 3, the factor is 9 and the thresholds are 9, 27 and 45.
    const int days = static_cast<int>(std::clamp(finishesAt - startsAt, DAY, LONGEST_RUN) / DAY);
    std::array<int, JOURNEY_GIFTS> thresholds = POINTS_A_DAY;
    for (int& threshold : thresholds) {
        threshold *= days * std::max(teamSize, SMALLEST_TEAM);
    }
    return thresholds;
}

Journey OpenJourney(const World& world, int teamId, Instant startsAt, Instant finishesAt) {
    Require(startsAt < finishesAt, Status::BadRequest, "A journey must start before it finishes.");
    const auto find = [&] {
        return world.db.Find("SELECT * FROM journeys WHERE team_id = ? AND starts_at = ? AND finishes_at = ?",
                             {teamId, startsAt, finishesAt}, ReadJourney);
    };
    // The same team and times give the journey that exists, so its team size stays as first
    // counted and later joins or departures do not move the thresholds.
    if (const std::optional<Journey> journey = find()) {
        return *journey;
    }
    // The count yields one row even for a team without players; its size is then 0, which
    // Thresholds raises to 3.
    world.db.Run("INSERT INTO journeys (team_id, starts_at, finishes_at, team_size, created_at) "
                 "SELECT ?1, ?2, ?3, count(*), ?4 FROM players WHERE team_id = ?1",
                 {teamId, startsAt, finishesAt, world.now});
    // Read back to get the id that the database gave the new row.
    return find().value();
}

bool IsOnJourney(const World& world, int teamId) {
    // The start belongs to the run and the finish does not.
    return world.db.Exists("SELECT 1 FROM journeys WHERE team_id = ?1 AND starts_at <= ?2 AND ?2 < finishes_at",
                           {teamId, world.now});
}

void SetJourneyScore(const World& world, const Journey& journey, const std::string& playerId, int score) {
    // The score is the player's whole score for the journey, not an amount to add.
    world.db.Run("REPLACE INTO journey_scores VALUES (?, ?, ?)", {journey.id, playerId, score});
}

int JourneyScore(const World& world, const Journey& journey, const std::string& playerId) {
    const auto score = world.db.Number("SELECT score FROM journey_scores WHERE journey_id = ? AND player_id = ?",
                                       {journey.id, playerId});
    // A player without a score counts as 0.
    return static_cast<int>(score.value_or(0));
}

int JourneyTotal(const World& world, const Journey& journey) {
    // Summed by journey alone, without asking who is still in the team. Over no rows the sum is
    // NULL, hence the fallback to 0.
    const auto total = world.db.Number("SELECT sum(score) FROM journey_scores WHERE journey_id = ?", {journey.id});
    return static_cast<int>(total.value_or(0));
}

void ClaimJourneyGift(const World& world, const Journey& journey, const std::string& playerId, int gift) {
    const bool isNew =
        world.db.Run("INSERT OR IGNORE INTO journey_gifts (journey_id, player_id, gift) VALUES (?, ?, ?)",
                     {journey.id, playerId, gift}) > 0;
    // A gift claimed before passes without a look at the total, so a repeated request is accepted.
    // For a new claim, at() throws if the gift is not an index from 0 to JOURNEY_GIFTS - 1.
    Require(!isNew || JourneyTotal(world, journey) >= journey.Thresholds().at(gift), Status::Conflict,
            "The team has not reached this gift.");
}

std::vector<int> ClaimedJourneyGifts(const World& world, const Journey& journey, const std::string& playerId) {
    // Sorted by the id of the claim, not by the number of the gift.
    return world.db.Select("SELECT gift FROM journey_gifts WHERE journey_id = ? AND player_id = ? ORDER BY id",
                           {journey.id, playerId}, [](const Row& row) { return row.Int("gift"); });
}

} // namespace backend
