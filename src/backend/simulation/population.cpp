/*
 * Creates the simulated teams and players once, and afterwards works out their levels and journey
 * scores from the time that has passed. Nothing is added up from call to call: each result is
 * computed anew from stored start values, the seed and the clock, so it does not matter how often
 * or how seldom this runs. The row in the simulation table tells whether the players exist yet and
 * for which time their levels were last set.
 */
#include "backend/simulation/population.h"

#include "backend/model/teams.h"
#include "backend/simulation/dice.h"

namespace backend {
namespace {

constexpr Duration AGEING_STEP = 10 * MINUTE;
/// The simulated teams are older than the first person's visit, so that they have a past to show.
constexpr Duration TEAM_AGE = 60 * DAY;
constexpr int CO_LEADERS_A_TEAM = 2;
constexpr int REQUIRED_LEVEL_STEP = 50;
constexpr int MOST_PAST_HELPS = 120;
constexpr int REWARD_AVATAR_PERCENT = 25;
constexpr int MOST_NAME_TRIES = 20;

// One Dice serves all the rolls in turn, so adding, dropping or moving a roll changes everyone who
// is created after it, even with the same seed.
class PopulationBuilder {
public:
    // In these initialisers `world` is the parameter, not the member. So `today` is the real
    // present, while the member `world`, which the methods use, lies TEAM_AGE in the past.
    explicit PopulationBuilder(const World& world)
        : world(world.At(world.now - TEAM_AGE)), today(world.now), plan(world.content.Document("population")),
          dice(world.options.seed, {}), builtInAvatars(world.content.BuiltInAvatars().Ids()),
          rewardAvatars(world.content.RewardAvatars().Ids()) {}

    void CreateEveryone() {
        for (const Json& team : plan.at("teams")) {
            CreateTeam(team);
        }
        for (int count = plan.at("playersWithoutTeam"); count > 0; --count) {
            CreatePlayer(PickCountry(), Roll(plan.at("levelWithoutTeam")), std::nullopt, Role::Member);
        }
    }

private:
    int Roll(const Json& range) { return static_cast<int>(dice.Between(range.at(0), range.at(1))); }

    std::string PickCountry() {
        const bool isLocal = dice.Chance(plan.at("localPercent"));
        return isLocal ? world.options.countryCode : dice.Pick(plan.at("countries")).get<std::string>();
    }

    std::string PickName() {
        const std::string name = dice.Pick(plan.at("names"));
        const std::string adjective = dice.Pick(plan.at("adjectives"));
        const std::string noun = dice.Pick(plan.at("nouns"));
        // All the forms are made before one is picked, so the number is rolled even when the name
        // does not use it.
        const std::array forms = {name, fmt::format("{}{}", name, dice.Between(2, 99)), adjective + " " + name,
                                  adjective + " " + noun};
        return dice.Pick(forms);
    }

    /// A name that no member of the team has yet, so that the team's list and chat tell everyone apart; a team that
    /// has used up every name it tried takes the last one.
    std::string PickNameIn(std::optional<int> teamId) {
        std::string name = PickName();
        // The first pick counts as a try, so at most 20 names are drawn. Without a team there is
        // no one to be confused with, and the first name stands.
        for (int tries = 1; teamId && tries < MOST_NAME_TRIES && HasMemberCalled(*teamId, name); ++tries) {
            name = PickName();
        }
        return name;
    }

    bool HasMemberCalled(int teamId, const std::string& name) const {
        // Finds the members created so far, since each is stored before the next one is named.
        return world.db.Exists("SELECT 1 FROM players WHERE team_id = ? AND nick_name = ?", {teamId, name});
    }

    void CreateTeam(const Json& description) {
        const Json& levels = description.at("levels");
        // The required level is the lowest level of the team's range, rounded down to a multiple
        // of 50 by the whole-number division: 130 / 50 * 50 gives 100, and 49 gives 0. So no
        // member starts below what the team asks for.
        const Team team = {
            .name = description.at("name"),
            .description = dice.Pick(plan.at("descriptions")),
            .avatar = description.at("avatar"),
            .country = PickCountry(),
            .language = "English",
            .requiredLevel = levels.at(0).get<int>() / REQUIRED_LEVEL_STEP * REQUIRED_LEVEL_STEP,
        };
        const int teamId = InsertTeam(world, team);
        for (int seat = 0; seat < description.at("members").get<int>(); ++seat) {
            // Seat 0 is the leader, seats 1 and 2 are co-leaders, and the rest are plain members.
            const Role role = seat == 0 ? Role::Leader : seat <= CO_LEADERS_A_TEAM ? Role::CoLeader : Role::Member;
            CreatePlayer(team.country, Roll(levels), teamId, role);
        }
    }

    void CreatePlayer(const std::string& country, int level, std::optional<int> teamId, Role role) {
        // JourneyPoints reads the number back out of the id, so nothing but the number may follow
        // the prefix.
        const std::string id = fmt::format("{}{}", SIMULATED_ID_PREFIX, ++playerCount);
        const int avatar = dice.Pick(dice.Chance(REWARD_AVATAR_PERCENT) ? rewardAvatars : builtInAvatars);
        // The player joined in the past but is created today, because Populate counts the levels
        // gained from created_at. The values in braces are evaluated from left to right, which
        // fixes the order of the rolls for the name, the helps and the levels a day.
        world.db.Run(
            "INSERT INTO players (id, nick_name, avatar, country, created_at, team_id, role, joined_at, helps, "
            "simulated_start_level, simulated_levels_a_day) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, PickNameIn(teamId), avatar, country, today, teamId, role, world.now, dice.Between(0, MOST_PAST_HELPS),
             level, Roll(plan.at("levelsADay"))});
    }

    const World world;
    const Instant today;
    const Json& plan;
    Dice dice;
    const std::vector<int> builtInAvatars;
    const std::vector<int> rewardAvatars;
    int playerCount = 0;
};

/// A simulated member plays `levelsADay` levels a day on average, up to half as many again or half as few, and a day's
/// levels come evenly over the day. So no two members keep step, and a team's board is no row of equal scores.
std::int64_t JourneyPoints(const World& world, const Journey& journey, const Player& member, Instant until) {
    // Days are counted from here, not from midnight, so a member who joins during the journey
    // starts with a full first day. If `until` is not later, the loop does not run and the score
    // is 0.
    const Instant joined = std::max(journey.startsAt, member.joinedAt);
    const std::int64_t memberNumber = std::stoll(member.id.substr(SIMULATED_ID_PREFIX.size()));
    std::int64_t points = 0;
    for (Instant dayStart = joined; dayStart < until; dayStart += DAY) {
        // A new Dice for each journey, member and day gives a past day the same levels at every
        // call, so the score does not fall as time goes on.
        Dice dice(world.options.seed, {journey.id, memberNumber, (dayStart - joined) / DAY});
        const std::int64_t spread = member.levelsADay / 2;
        const std::int64_t levels = dice.Between(member.levelsADay - spread, member.levelsADay + spread);
        // A day that has begun counts in part, rounded down. With 5 levels a day the spread is 2
        // and the roll lies between 3 and 7; a 6 gives 6 * 8 / 24 = 2 after eight hours.
        points += levels * std::min<Duration>(DAY, until - dayStart) / DAY;
    }
    return std::min<std::int64_t>(points, HIGHEST_JOURNEY_SCORE);
}

} // namespace

void Populate(const World& world) {
    if (!world.options.simulatesPlayers) {
        return;
    }
    // Rounded down to ten minutes, so 12:07 becomes 12:00, and calls within the same step end
    // after one small query.
    const Instant step = world.now - world.now % AGEING_STEP;
    const std::optional<Instant> agedAt = world.db.Number("SELECT aged_at FROM simulation");
    // Tests for equality, not for an earlier time, so a clock that is set back gives the levels of
    // that earlier time.
    if (agedAt == step) {
        return;
    }
    // Without a row nobody has been created yet. The row written below, always under rowid 1,
    // keeps this from happening twice.
    if (!agedAt) {
        PopulationBuilder(world).CreateEveryone();
    }
    world.db.Run("REPLACE INTO simulation (rowid, aged_at) VALUES (1, ?)", {step});
    const int highestLevel = world.content.Document("population").at("highestLevel");
    // Multiplies before it divides, to keep parts of a day: from level 100 with 6 a day, 36 hours
    // give 100 + 6 * 36 / 24 = 109. The max is needed right after the creation, when the rounded
    // step can lie before created_at. Real players have no levels a day and are left alone.
    world.db.Run("UPDATE players "
                 "SET level = min(?, simulated_start_level + simulated_levels_a_day * max(0, ? - created_at) / ?) "
                 "WHERE simulated_levels_a_day IS NOT NULL",
                 {highestLevel, step, DAY});
}

void AdvanceJourney(const World& world, const Journey& journey) {
    // After the finish the scores stay as they were at that moment, however late this is called.
    // SetJourneyScore is given the whole score, not what was added since the last call.
    const Instant until = std::min(world.now, journey.finishesAt);
    for (const Player& member : Members(world, journey.teamId)) {
        if (member.isSimulated) {
            SetJourneyScore(world, journey, member.id, static_cast<int>(JourneyPoints(world, journey, member, until)));
        }
    }
}

} // namespace backend
