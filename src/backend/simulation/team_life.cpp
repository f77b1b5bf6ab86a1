/*
 * Plays out what simulated members do in a team as a queue of deeds in the database, each with the
 * time at which it falls due. CatchUpTeam rolls the habits for the slots of the clock that have
 * begun, then takes the due deeds one by one, earliest first, and a Performance carries each out
 * as if it were still that time. A deed may plan further ones, which the same loop picks up if
 * they are due as well. The rolls are seeded with the world's seed, the team and a time.
 */
#include "backend/simulation/team_life.h"

#include "backend/model/gifts.h"
#include "backend/model/teams.h"
#include "backend/simulation/dice.h"
#include "backend/simulation/population.h"

namespace backend {
namespace {

/// These numbers are stored.
enum class DeedKind { Chat, Welcome, Reply, AskForLives, GiveLife, BuyPass, Join };

// A row of the table deeds. The id stays 0 while a deed is only being planned, as Plan leaves it
// to the database.
struct Deed {
    int id = 0;
    int teamId = 0;
    Instant dueAt = 0;
    DeedKind kind = DeedKind::Chat;
    // Set for GiveLife only, to the chat entry that asks for lives; 0 for the other kinds.
    int requestId = 0;
};

struct Habit {
    DeedKind kind;
    Duration meanInterval;
};

struct Delay {
    Duration shortest;
    Duration longest;
};

// The intervals are averages for a whole team, not for each member. With slots of 20 minutes, a
// chat every 80 minutes comes to a chance of about one in four per slot.
constexpr std::array HABITS = {
    Habit{DeedKind::Chat, 80 * MINUTE},
    Habit{DeedKind::AskForLives, 90 * MINUTE},
    Habit{DeedKind::BuyPass, 4 * DAY},
    Habit{DeedKind::Join, 3 * HOUR},
};

/// Habits are rolled for once in each slot of the clock.
constexpr Duration SLOT = 20 * MINUTE;
/// After a longer absence, only this much is made up for.
constexpr Duration LONGEST_CATCH_UP = DAY;

constexpr Delay WELCOME_DELAY = {8 * SECOND, 40 * SECOND};
constexpr Delay REPLY_DELAY = {15 * SECOND, 2 * MINUTE};
constexpr int REPLY_PERCENT = 60;
/// Between one life and the next. They take their time with each other, which leaves people a chance to help.
constexpr Delay HELP_FOR_PEOPLE = {20 * SECOND, 4 * MINUTE};
constexpr Delay HELP_FOR_EACH_OTHER = {25 * MINUTE, 65 * MINUTE};

/// Nobody repeats one of so many latest messages.
constexpr int LINES_REMEMBERED = 12;
constexpr int LIVES_WANTED = 5;
constexpr Duration PASS_LENGTH = 7 * DAY;
/// Simulated players join only teams smaller than this.
constexpr int SMALL_TEAM = 12;

// The kind is part of the key, so that habits rolled for the same team and slot do not all get the
// same number.
Dice DiceFor(const World& world, int teamId, Instant time, DeedKind kind) {
    return {world.options.seed, {teamId, time, static_cast<int>(kind)}};
}

// Does nothing where players are not simulated, so the public planners can be called without
// asking first.
void Plan(const World& world, const Deed& deed) {
    if (world.options.simulatesPlayers) {
        world.db.Run("INSERT INTO deeds (team_id, due_at, kind, request_id) VALUES (?, ?, ?, ?)",
                     {deed.teamId, deed.dueAt, deed.kind, deed.requestId});
    }
}

// Plans each slot once, up to and including the one that now lies in. Deeds of that last slot may
// still be in the future and wait in the table.
void PlanHabits(const World& world, int teamId) {
    const Instant thisSlot = world.now - world.now % SLOT;
    // A team that has no value yet counts as planned until 0, so the limit on catching up decides
    // where it starts.
    const Instant plannedUntil = world.db.Number("SELECT planned_until FROM teams WHERE id = ?", {teamId}).value_or(0);
    if (plannedUntil > thisSlot) {
        return;
    }
    // Deeds that would fall before this time are dropped, so that making up for an absence adds
    // nothing behind it.
    const Instant notBefore = ChatChangedAt(world, teamId);
    for (Instant slot = std::max(plannedUntil, thisSlot - LONGEST_CATCH_UP); slot <= thisSlot; slot += SLOT) {
        for (const Habit& habit : HABITS) {
            // One roll gives both whether and when: the offset is drawn from the whole mean
            // interval, and counts only if it lands within this slot. For a chat, 13 minutes plans
            // one 13 minutes into the slot, and 47 minutes plans none.
            const Duration offset = DiceFor(world, teamId, slot, habit.kind).Between(0, habit.meanInterval - 1);
            if (offset < SLOT && slot + offset >= notBefore) {
                Plan(world, {.teamId = teamId, .dueAt = slot + offset, .kind = habit.kind});
            }
        }
    }
    // Marks the current slot as done too, or the next call within it would plan its deeds a second
    // time.
    world.db.Run("UPDATE teams SET planned_until = ? WHERE id = ?", {thisSlot + SLOT, teamId});
}

// The earliest deed that is due, removed from the table before it is carried out. Ties are broken
// by kind and request, not by the order of insertion.
std::optional<Deed> TakeDueDeed(const World& world, int teamId) {
    const std::optional<Deed> deed =
        world.db.Find("SELECT * FROM deeds WHERE team_id = ? AND due_at <= ? ORDER BY due_at, kind, request_id LIMIT 1",
                      {teamId, world.now}, [teamId](const Row& row) {
                          return Deed{row.Int("id"), teamId, row.Long("due_at"), static_cast<DeedKind>(row.Int("kind")),
                                      row.Int("request_id")};
                      });
    if (deed) {
        world.db.Run("DELETE FROM deeds WHERE id = ?", {deed->id});
    }
    return deed;
}

/// Carries out one deed, at its time, by whoever is able to. Often nobody is.
class Performance {
public:
    // The world is set to the time at which the deed fell due, so whatever reads world.now in here
    // sees that time and not the present.
    Performance(const World& present, const Deed& deed)
        : world(present.At(deed.dueAt)), deed(deed), dice(world.options.seed, {deed.teamId, deed.dueAt}) {}

    void Run() {
        switch (deed.kind) {
        case DeedKind::Chat:
            return Say("smallTalk");
        case DeedKind::Welcome:
            return Say("welcomes");
        case DeedKind::Reply:
            return Say("replies");
        case DeedKind::AskForLives:
            return AskForLives();
        case DeedKind::GiveLife:
            return Help();
        case DeedKind::BuyPass:
            return BuyPass();
        case DeedKind::Join:
            return Join();
        }
    }

private:
    /// Goes round the simulated members from a random one, and takes the first who is able.
    std::optional<Player> PickActor(const std::function<bool(const Player&)>& isAble) {
        const std::vector<std::string> ids = world.db.Select(
            "SELECT id FROM players WHERE team_id = ? AND simulated_levels_a_day IS NOT NULL ORDER BY id",
            {deed.teamId}, [](const Row& row) { return row.Text("id"); });
        // With five members and a first of 3, the order is 3, 4, 0, 1, 2. Sorting by id keeps the
        // outcome of a roll repeatable, and an empty team never reaches the dice.
        const size_t first = ids.empty() ? 0 : dice.Below(ids.size());
        for (size_t turn = 0; turn < ids.size(); ++turn) {
            const Player member = GetPlayer(world, ids[(first + turn) % ids.size()]);
            if (isAble(member)) {
                return member;
            }
        }
        return std::nullopt;
    }

    void Say(const char* topic) {
        std::vector<std::string> lines = world.content.Document("population").at(topic);
        // Takes out what anybody in the team said lately, not just the actor. If no line is left,
        // nobody speaks.
        world.db.ForEach("SELECT text FROM chat WHERE team_id = ? AND kind = ? ORDER BY posted_at DESC LIMIT ?",
                         {deed.teamId, ChatKind::Talk, LINES_REMEMBERED},
                         [&](const Row& said) { std::erase(lines, said.Text("text")); });
        if (const auto actor = PickActor([](const Player&) { return true; }); actor && !lines.empty()) {
            Post(world, *actor, {.text = dice.Pick(lines)});
        }
    }

    void AskForLives() {
        if (const auto actor = PickActor([&](const Player& member) { return member.nextLifeRequestAt <= world.now; })) {
            // Help is counted from the time of this deed, so after a long absence some of it may
            // be due already and follows in the same catch-up.
            PlanHelp(world, RequestLives(world, *actor, LIVES_WANTED));
        }
    }

    void Help() {
        const std::optional<ChatEntry> request = FindChatEntry(world, deed.requestId, ChatKind::LifeRequest);
        // The request may have been met or removed since the help was planned; the deed then
        // lapses.
        if (!request || StatusOf(world, *request) != LifeRequestStatus::Active) {
            return;
        }
        if (const auto actor =
                PickActor([&](const Player& member) { return !ObjectionToLife(world, member, *request); })) {
            GiveLife(world, *actor, *request);
        }
    }

    void BuyPass() {
        const auto hasNoPass = [&](const Player& member) {
            // A pass that ran out before the time of the deed counts as none.
            return !member.passExpiry || ParseDate(*member.passExpiry) < world.now;
        };
        if (const auto actor = PickActor(hasNoPass)) {
            BuyPassAsSimulated(world, *actor, world.now + PASS_LENGTH);
        }
    }

    void Join() {
        const Team team = GetTeam(world, deed.teamId);
        // The smaller limit wins: a team with room for 10 is full at 10, one with room for 50 gets
        // no more simulated players from 12 on.
        if (team.needsApproval || team.members >= std::min(SMALL_TEAM, team.capacity)) {
            return;
        }
        // People have no simulated_start_level, and a comparison with NULL is not true in SQL, so
        // they are left out. Whoever was kicked from this team does not come back.
        const std::vector<Player> seekers =
            world.db.Select("SELECT * FROM players WHERE team_id IS NULL AND simulated_start_level >= ? "
                            "AND id NOT IN (SELECT player_id FROM kicks WHERE team_id = ?) ORDER BY id",
                            {team.requiredLevel, team.id}, ReadPlayer);
        if (!seekers.empty()) {
            JoinOrApply(world, dice.Pick(seekers), team);
        }
    }

    // Keep world above dice: members are initialized in the order of declaration, and dice reads
    // the seed from this member.
    const World world;
    const Deed deed;
    Dice dice;
};

} // namespace

void CatchUpTeam(const World& world, int teamId) {
    if (!world.options.simulatesPlayers) {
        return;
    }
    // The players must exist before any deed looks for an actor, and the habits must be planned
    // before due deeds are taken, or those of this call would wait for the next.
    Populate(world);
    PlanHabits(world, teamId);
    // The table is asked anew each time, so a deed planned by the one before takes its place in
    // the order of time.
    while (const std::optional<Deed> deed = TakeDueDeed(world, teamId)) {
        Performance(world, *deed).Run();
    }
}

void PlanWelcome(const World& world, int teamId) {
    Dice dice = DiceFor(world, teamId, world.now, DeedKind::Welcome);
    const Duration delay = dice.Between(WELCOME_DELAY.shortest, WELCOME_DELAY.longest);
    Plan(world, {.teamId = teamId, .dueAt = world.now + delay, .kind = DeedKind::Welcome});
}

void PlanReply(const World& world, const ChatEntry& talk) {
    Dice dice = DiceFor(world, talk.teamId, talk.postedAt, DeedKind::Reply);
    // At most one reply is pending in a team, so a burst of messages does not bring a burst of
    // answers.
    const bool isReplyComing =
        world.db.Exists("SELECT 1 FROM deeds WHERE team_id = ? AND kind = ?", {talk.teamId, DeedKind::Reply});
    if (!isReplyComing && dice.Chance(REPLY_PERCENT)) {
        const Duration delay = dice.Between(REPLY_DELAY.shortest, REPLY_DELAY.longest);
        Plan(world, {.teamId = talk.teamId, .dueAt = world.now + delay, .kind = DeedKind::Reply});
    }
}

void PlanHelp(const World& world, const ChatEntry& lifeRequest) {
    Dice dice = DiceFor(world, lifeRequest.teamId, lifeRequest.postedAt, DeedKind::GiveLife);
    const Delay delay = GetPlayer(world, lifeRequest.authorId).isSimulated ? HELP_FOR_EACH_OTHER : HELP_FOR_PEOPLE;
    Instant dueAt = world.now;
    for (int life = 0; life < lifeRequest.livesWanted; ++life) {
        // The delays add up, so the lives arrive one after another. The third life for a person
        // comes 1 to 12 minutes after the request, for a simulated player 75 to 195 minutes.
        dueAt += dice.Between(delay.shortest, delay.longest);
        Plan(world,
             {.teamId = lifeRequest.teamId, .dueAt = dueAt, .kind = DeedKind::GiveLife, .requestId = lifeRequest.id});
    }
}

} // namespace backend
