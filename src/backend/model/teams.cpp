/*
 * Creates teams and moves players into, out of and up and down within them. Membership lives in
 * the player's own row, while a team's size and scores are computed from those rows by the
 * team_standings view, so changing a player changes the team. Entry runs through RequireAdmissible
 * and AddMember, and departure through RemoveMember, which also finds the team a new leader or
 * deletes it. Player and Team arguments are snapshots that the writes here do not update, and
 * several steps depend on that. Notices about members go to the team's chat.
 */
#include "backend/model/teams.h"

#include "backend/model/chat.h"
#include "backend/model/journeys.h"

namespace backend {
namespace {

constexpr int MAX_CO_LEADERS = 5;
// Sent for every member alike.
constexpr int ACTIVE_STATUS = 1;

// The number of each value is stored in the chat text as systemMessageType, so new notices belong
// at the end; reordering would change what stored ones mean.
enum class Notice { Kick, Left, Join, MakeCoLeader, DemoteCoLeader, MakeLeader, Accept };

// Limits a number to 0 to 65535 instead of letting it wrap: 70000 becomes 65535 and -3 becomes 0.
int To16Bits(int value) {
    return std::clamp<int>(value, 0, std::numeric_limits<std::uint16_t>::max());
}

// The entry is posted in the name of the affected player, so that snapshot has to carry the team:
// taken after joining, or before leaving. Without an affecting player the field is sent as null.
void Announce(const World& world, Notice notice, const Player& affected, const Player* affecting = nullptr) {
    const Json message = {
        {"affecting", affecting ? MemberJson(*affecting) : Json()},
        {"affected", MemberJson(affected)},
        {"systemMessageType", notice},
    };
    Post(world, affected, {.kind = ChatKind::Notice, .text = ToText(message)});
}

void RequireNoTeam(const Player& player) {
    Require(!player.teamId, Status::Conflict, "The user is already in a team.");
}

// Shared by direct joining and by approval. The member count comes from the Team passed in, so
// that must be read shortly before; with a capacity of 50, a team of 49 passes and one of 50 is
// refused.
void RequireAdmissible(const World& world, const Player& player, const Team& team) {
    RequireNoTeam(player);
    Require(!world.db.Exists("SELECT 1 FROM kicks WHERE team_id = ? AND player_id = ?", {team.id, player.id}),
            Status::Forbidden, "The user was kicked from this team before.");
    Require(player.level >= team.requiredLevel, Status::Forbidden,
            "The level is below the minimum defined for the user's level.");
    Require(team.members < team.capacity, Status::Conflict, "The team's capacity is full.");
}

// The giving count and the talk setting start afresh with each stay. The result is read back from
// the table, because the snapshot passed in still shows no team.
Player AddMember(const World& world, const Player& player, int teamId, Role role) {
    world.db.Run("UPDATE players SET team_id = ?, role = ?, joined_at = ?, receives_talk = 1, helps = 0 WHERE id = ?",
                 {teamId, role, world.now, player.id});
    // Drops the applications to other teams as well, so that none of them can approve a player who
    // has already settled here.
    world.db.Run("DELETE FROM applications WHERE player_id = ?", {player.id});
    return GetPlayer(world, player.id);
}

void SetRole(const World& world, const Player& member, Role role) {
    world.db.Run("UPDATE players SET role = ? WHERE id = ?", {role, member.id});
}

/// The first in rank among the member's mates, and of those the one who has been there longest.
std::optional<Player> FindSeniorMate(const World& world, const Player& member) {
    // Leader is 0, CoLeader 1 and Member 2, so ascending order puts the highest rank first. The id
    // settles ties in joining time, and a sole member gets an empty result.
    return world.db.Find("SELECT * FROM players WHERE team_id = ? AND id != ? ORDER BY role, joined_at, id LIMIT 1",
                         {member.teamId, member.id}, ReadPlayer);
}

// An empty heir means that nobody remains, and the team is deleted. Otherwise the heir is used
// only if the member was the leader; for anyone else it merely shows that the team goes on.
void RemoveMember(const World& world, const Player& member, const std::optional<Player>& heir) {
    // Comes before the team can be deleted, since this row refers to it. The snapshot still holds
    // the old team id and role, which the steps below need.
    world.db.Run("UPDATE players SET team_id = NULL WHERE id = ?", {member.id});
    if (!heir) {
        world.db.Run("DELETE FROM teams WHERE id = ?", {member.teamId});
        return;
    }
    // Ends the member's open requests for lives now. Taking the minimum leaves those that are
    // already over untouched: at time 300, an expiry of 500 becomes 300 and one of 200 stays.
    world.db.Run("UPDATE chat SET expires_at = min(expires_at, ?) WHERE team_id = ? AND author_id = ? AND kind = ?",
                 {world.now, member.teamId, member.id, ChatKind::LifeRequest});
    if (member.role == Role::Leader) {
        SetRole(world, *heir, Role::Leader);
        Announce(world, Notice::MakeLeader, *heir, &member);
    }
}

// The kicks row is what later keeps the player from joining this team again. The notice goes out
// before the removal, while the team still exists; if the member was the last one, both rows go
// with the team.
void ThrowOut(const World& world, const Player& member, const Player& kicker) {
    world.db.Run("INSERT INTO kicks VALUES (?, ?)", {member.teamId, member.id});
    Announce(world, Notice::Kick, member, &kicker);
    RemoveMember(world, member, FindSeniorMate(world, member));
}

} // namespace

// Needs a row of team_standings: members, score, bonus and helps are not columns of the teams
// table.
Team ReadTeam(const Row& row) {
    return {
        .id = row.Int("id"),
        .name = row.Text("name"),
        .description = row.Text("description"),
        .avatar = row.Int("avatar"),
        .country = row.Text("country"),
        .language = row.Text("language"),
        .capacity = row.Int("capacity"),
        .requiredLevel = row.Int("required_level"),
        .needsApproval = row.Flag("needs_approval"),
        .members = row.Int("members"),
        .score = row.Int("score"),
        .bonus = row.Int("bonus"),
        .helps = row.Int("helps"),
    };
}

// A team without members is not in the view, so it is not found even if its row exists.
std::optional<Team> FindTeam(const World& world, int id) {
    return world.db.Find("SELECT * FROM team_standings WHERE id = ?", {id}, ReadTeam);
}

Team GetTeam(const World& world, int id) {
    const std::optional<Team> team = FindTeam(world, id);
    Require(team.has_value(), Status::NotFound, "There is no such team.");
    return *team;
}

// Gives the player's own team, and refuses both a player without one and a named team that is
// another: for a player of team 7, naming 7 or nothing gives 7, and naming 8 is refused.
int TeamIdOf(const Player& player, std::optional<int> namedId) {
    Require(player.teamId && (!namedId || namedId == player.teamId), Status::Forbidden,
            "The user has not been assigned a team.");
    return *player.teamId;
}

// Best player first; the id makes the order stable among equals.
std::vector<Player> Members(const World& world, int teamId) {
    return world.db.Select("SELECT * FROM players WHERE team_id = ? ORDER BY level DESC, bonus DESC, id", {teamId},
                           ReadPlayer);
}

// Level is sent twice: userScore is limited to 16 bits, shownScore is whole. At level 70000 they
// are 65535 and 70000.
Json MemberJson(const Player& member) {
    return {
        {"userId", member.id},
        {"nickName", member.nickName},
        {"status", ACTIVE_STATUS},
        {"zudOrivExpireDate", OrNull(member.passExpiry)},
        {"userAvatar", member.avatar},
        {"receiveMessage", member.receivesTalk},
        {"userScore", To16Bits(member.level)},
        {"legendScore", To16Bits(member.legendaryScore)},
        {"shownScore", member.level},
        {"bonusScore", member.bonus},
        {"userActivityScore", To16Bits(member.helps)},
        {"userType", member.role},
        {"attendDate", DateText(member.joinedAt)},
    };
}

// Ignores the id and the totals in the Team passed in and returns the new id. Until a member is
// added, FindTeam does not see the team.
int InsertTeam(const World& world, const Team& team) {
    return world.db.Insert("INSERT INTO teams (name, description, avatar, country, language, capacity, required_level, "
                           "needs_approval, chat_changed_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {team.name, team.description, team.avatar, team.country, team.language, team.capacity,
                            team.requiredLevel, team.needsApproval, world.now});
}

// The check comes first, so a refused founder leaves no empty team behind.
int FoundTeam(const World& world, const Player& founder, const Team& team) {
    RequireNoTeam(founder);
    const int id = InsertTeam(world, team);
    AddMember(world, founder, id, Role::Leader);
    return id;
}

// Name and capacity are not written, so changes to them in the Team passed in are dropped.
void SaveTeam(const World& world, const Team& team) {
    world.db.Run(
        "UPDATE teams SET description = ?, avatar = ?, country = ?, language = ?, required_level = ?, "
        "needs_approval = ? WHERE id = ?",
        {team.description, team.avatar, team.country, team.language, team.requiredLevel, team.needsApproval, team.id});
}

// Returns true if the player is now a member, false if an application is waiting. Applying twice
// keeps the one application.
bool JoinOrApply(const World& world, const Player& player, const Team& team) {
    RequireAdmissible(world, player, team);
    if (team.needsApproval) {
        world.db.Run("INSERT OR IGNORE INTO applications VALUES (?, ?)", {team.id, player.id});
        return false;
    }
    // Announces the snapshot that AddMember returns; the player passed in has no team yet.
    Announce(world, Notice::Join, AddMember(world, player, team.id, Role::Member));
    return true;
}

void Approve(const World& world, const Player& approver, const std::string& applicantId) {
    RequireRankAbove(approver, Role::Member);
    const Team team = GetTeam(world, TeamIdOf(approver));
    Require(world.db.Exists("SELECT 1 FROM applications WHERE team_id = ? AND player_id = ?", {team.id, applicantId}),
            Status::NotFound, "The user has not applied to this team.");
    // Read and checked anew, because since applying the applicant may have joined elsewhere or
    // been kicked, and the team may have filled up or raised its level.
    const Player applicant = GetPlayer(world, applicantId);
    RequireAdmissible(world, applicant, team);
    Announce(world, Notice::Accept, AddMember(world, applicant, team.id, Role::Member), &approver);
}

int ApplicantCount(const World& world, int teamId) {
    // An aggregate without GROUP BY yields one row even for no applications, so there is a number
    // to dereference.
    return To16Bits(
        static_cast<int>(*world.db.Number("SELECT count(*) FROM applications WHERE team_id = ?", {teamId})));
}

// An empty heir id, or the member's own, leaves the choice to seniority. A named heir must be a
// mate, or GetMate refuses. When the last member leaves, there is no senior mate and the team is
// deleted.
void Leave(const World& world, const Player& member, const std::string& heirId) {
    const bool namesHeir = !heirId.empty() && heirId != member.id;
    Announce(world, Notice::Left, member);
    RemoveMember(world, member, namesHeir ? GetMate(world, member, heirId) : FindSeniorMate(world, member));
}

void Kick(const World& world, const Player& kicker, const Player& member) {
    // Strictly above: a co-leader can kick plain members, but neither another co-leader nor the
    // leader.
    RequireRankAbove(kicker, member.role);
    Require(!IsOnJourney(world, TeamIdOf(kicker)), Status::Conflict,
            "You can't kick a team member when the event runs.");
    ThrowOut(world, member, kicker);
}

// Unlike Kick, checks neither rank nor a running journey. The notice needs someone who did it, so
// it names the senior mate, or the member itself if it is alone.
void Expel(const World& world, const Player& member) {
    ThrowOut(world, member, FindSeniorMate(world, member).value_or(member));
}

void ChangeRole(const World& world, const Player& leader, const Player& member, Role role) {
    // Only the leader ranks above a co-leader, so only the leader passes. The next check then
    // stops the leader from changing their own role.
    RequireRankAbove(leader, Role::CoLeader);
    RequireRankAbove(leader, member.role);
    if (role == member.role) {
        return;
    }
    SetRole(world, member, role);
    if (role == Role::Leader) {
        // A team has one leader, so handing the seat over makes the former one a co-leader.
        SetRole(world, leader, Role::CoLeader);
        Announce(world, Notice::MakeLeader, member, &leader);
    } else {
        Announce(world, role == Role::CoLeader ? Notice::MakeCoLeader : Notice::DemoteCoLeader, member, &leader);
    }
    // Counted after the writes, so that a leader who has just stepped down is included. With 5
    // co-leaders, promoting a plain member to leader makes 6 and is refused, while promoting one
    // of the 5 leaves 5 and passes.
    const auto coLeaders =
        world.db.Number("SELECT count(*) FROM players WHERE team_id = ? AND role = ?", {leader.teamId, Role::CoLeader});
    Require(coLeaders <= MAX_CO_LEADERS, Status::Conflict, "The co-founder member capacity is full.");
}

// A smaller number is a higher rank, and equal ranks are refused.
void RequireRankAbove(const Player& player, Role role) {
    Require(player.role < role, Status::Forbidden, "Only the team or the seat can do this.");
}

Player GetMate(const World& world, const Player& player, const std::string& mateId) {
    const std::optional<Player> mate = FindPlayer(world, mateId);
    // A player of another team gets the same answer as an id that does not exist. The player's own
    // id passes, so callers that need someone else must rule it out, as Leave does.
    Require(mate && mate->teamId == TeamIdOf(player), Status::NotFound, "The team has no such member.");
    return *mate;
}

} // namespace backend
