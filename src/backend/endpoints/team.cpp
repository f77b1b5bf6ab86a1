/*
 * Handles founding, changing, finding, joining and leaving teams, and the ranks and settings of
 * their members. Handlers check the caller's place in the team, let the model make the change, and
 * mostly answer with the team's full details read afresh. Those that found, list, show or join
 * teams first make sure that the simulated population is there. Settings are read by one helper
 * for both new and existing teams, and it saves nothing itself.
 */
#include "backend/endpoints/answers.h"
#include "backend/endpoints/groups.h"
#include "backend/model/teams.h"
#include "backend/simulation/population.h"
#include "backend/simulation/team_life.h"

namespace backend {
namespace {

// Written to JSON as numbers, so the order of the values is part of what the game sees: 0 needs no
// approval, 1 does.
enum class AttendType { NoApprovalRequired, ApprovalRequired };
// Also sent as numbers: Low is 0, Medium 1 and High 2.
enum class Activity { Low, Medium, High };

constexpr int TEAMS_A_PAGE = 30;
/// In lives given by each member, on average.
constexpr float MEDIUM_ACTIVITY = 10;
constexpr float HIGH_ACTIVITY = 58;

// Expects at least one member. The casts keep the fraction that integer division would drop: 25
// helps among 10 members give 2.5, not 2.
float ActivityScore(const Team& team) {
    return static_cast<float>(team.helps) / static_cast<float>(team.members);
}

// The bounds belong to the higher class: 290 helps among 5 members give exactly 58, which is High.
Activity ActivityOf(const Team& team) {
    const float score = ActivityScore(team);
    return score >= HIGH_ACTIVITY ? Activity::High : score >= MEDIUM_ACTIVITY ? Activity::Medium : Activity::Low;
}

/// The members of both a search result and a team's details.
Json TeamJson(const Team& team) {
    // One value sent under two names below, so the two cannot differ.
    const AttendType attendType = team.needsApproval ? AttendType::ApprovalRequired : AttendType::NoApprovalRequired;
    return {
        {"teamId", team.id},
        {"teamName", team.name},
        {"description", team.description},
        {"countryCode", team.country},
        {"language", team.language},
        {"teamAvatar", team.avatar},
        {"memberCount", team.members},
        {"maxMemberCount", team.capacity},
        {"requiredMinLevel", team.requiredLevel},
        {"attendType", attendType},
        {"teamType", attendType},
        {"teamScore", team.score},
        {"teamBonusScore", team.bonus},
        {"teamActivityScore", ActivityScore(team)},
        {"teamActivityType", ActivityOf(team)},
    };
}

/// Applicants are only counted: the game takes any row with its own id for membership.
Json TeamDetailsJson(const World& world, int teamId) {
    // Reads the team, its applicants and its members at the time of the call, so it must follow
    // the change that it is to show.
    Json details = TeamJson(GetTeam(world, teamId));
    details["waitingUserCount"] = ApplicantCount(world, teamId);
    details["users"] = ListOf(Members(world, teamId), MemberJson);
    return details;
}

// Overwrites the settings in the caller's copy of the team; nothing is stored until the caller
// does so. That is why the avatar can be checked last: a refusal leaves the stored team as it was.
void ReadSettings(Call& call, Team& team) {
    const Input body = call.OwnBody();
    team.description = body["description"].Text();
    team.avatar = body["teamAvatar"].Int();
    team.requiredLevel = body["requiredMinLevel"].Int(0);
    team.needsApproval = body["attendType"].Choice(AttendType::ApprovalRequired) == AttendType::ApprovalRequired;
    team.language = body["language"].Text();
    // An empty country keeps the one already there: the founder's for a new team, the stored one
    // for an existing team.
    if (const std::string country = body["countryCode"].Text(); !country.empty()) {
        team.country = country;
    }
    Require(call.world.content.TeamAvatars().Contains(team.avatar), Status::BadRequest,
            "There is no such team avatar.");
}

Json CreateTeam(Call& call) {
    Team team = {
        .name = call.Body()["teamName"].NonEmptyText(),
        .country = call.Caller().country,
        .capacity = call.Body()["maxMemberCount"].Int(1, MAX_TEAM_SIZE),
    };
    ReadSettings(call, team);
    // So that the simulated teams get the same ids, and with them the same fate, whoever calls first.
    Populate(call.world);
    // Founding returns the new team's id, from which the details are read.
    return TeamDetailsJson(call.world, FoundTeam(call.world, call.Caller(), team));
}

// Loads the stored team first, so that what ReadSettings does not touch, such as the name and
// capacity, is saved unchanged.
Json UpdateTeam(Call& call) {
    Team team = GetTeam(call.world, TeamIdOf(call.Caller(), call.Body()["id"].Int()));
    // Plain members may not change settings. This must stay ahead of the save.
    RequireRankAbove(call.Caller(), Role::Member);
    ReadSettings(call, team);
    SaveTeam(call.world, team);
    return TeamDetailsJson(call.world, team.id);
}

/// The country only puts its teams first: most countries have none.
Json GetTeamsList(Call& call) {
    // The filter comes in the body, but the page number in the query.
    const Input filter = call.Body();
    const int page = std::max(1, call.Query("page").IntOr(1));
    Populate(call.world);
    // A filter of 0 is switched off, and an empty name is found in every name. Asking for
    // available teams drops those that need approval, are full, or have kicked the caller. The
    // country affects the order alone; within each half, the highest id comes first.
    const std::vector<Team> teams = call.world.db.Select(
        "SELECT * FROM team_standings "
        "WHERE (?1 = 0 OR id = ?1) AND instr(lower(name), lower(?2)) AND (?3 = 0 OR required_level <= ?3) "
        "AND NOT (?4 AND (needs_approval OR members >= capacity "
        "                 OR id IN (SELECT team_id FROM kicks WHERE player_id = ?5))) "
        "ORDER BY country = ?6 DESC, id DESC",
        {filter["teamId"].IntOr(0), filter["teamName"].Text(), filter["requiredMinLevel"].IntOr(0),
         filter["availableTeam"].Flag(), call.Caller().id, filter["countryCode"].Text()},
        ReadTeam);

    // Clamped so that a page past the end is empty instead of out of range. Of 65 teams, page 3
    // starts at 60 and has 5; page 4 would start at 90, is cut to 65 and has none. The cast comes
    // before the multiplication, so a huge page number does not overflow an int.
    const size_t first = std::min(teams.size(), static_cast<size_t>(page - 1) * TEAMS_A_PAGE);
    const size_t count = std::min<size_t>(TEAMS_A_PAGE, teams.size() - first);
    // The page count rounds up: 65 teams give (65 + 29) / 30 = 3 pages.
    return {
        {"pageSize", TEAMS_A_PAGE},
        {"page", page},
        {"totalItemCount", teams.size()},
        {"totalPages", (teams.size() + TEAMS_A_PAGE - 1) / TEAMS_A_PAGE},
        {"items", ListOf(std::span(teams).subspan(first, count), TeamJson)},
    };
}

Json GetTeamDetails(Call& call) {
    Populate(call.world);
    return TeamDetailsJson(call.world, call.Query("teamId").Int());
}

Json SubmitToTeam(Call& call) {
    const World& world = call.world;
    const int teamId = call.Query("teamId").Int();
    Populate(world);
    // A repeat after a lost answer is no error.
    if (call.Caller().teamId != teamId) {
        // The team is read here and again for joining, because catching up may change it in
        // between. Reading it first also means that an id with no team fails before any catching
        // up.
        CatchUpTeam(world, GetTeam(world, teamId).id);
        // The welcome is planned only when this returns true.
        if (JoinOrApply(world, call.Caller(), GetTeam(world, teamId))) {
            PlanWelcome(world, teamId);
        }
    }
    return TeamDetailsJson(world, teamId);
}

// Naming oneself means leaving, naming anyone else means kicking. The new owner is read only when
// leaving.
Json RemoveUserFromTeam(Call& call) {
    const World& world = call.world;
    const Input body = call.Body();
    const Player& caller = call.Caller();
    // Kept as a number of its own, since the answer still needs it once the caller has left the
    // team.
    const int teamId = TeamIdOf(caller, body["teamId"].Int());
    const std::string memberId = body["memberId"].NonEmptyText();
    if (memberId == caller.id) {
        Leave(world, caller, body["newOwnerUserId"].Text());
    } else {
        Kick(world, caller, GetMate(world, caller, memberId));
    }
    // The team can be gone after this, and then there are no details to read; the answer describes
    // it as empty.
    if (!FindTeam(world, teamId)) {
        return {{"teamId", teamId}, {"memberCount", 0}, {"users", Json::array()}};
    }
    return TeamDetailsJson(world, teamId);
}

Json UpdateTeamUser(Call& call) {
    const Input body = call.Body();
    const int teamId = TeamIdOf(call.Caller(), body["teamId"].Int());
    // Looks the member up through the caller, before the role is changed.
    const Player member = GetMate(call.world, call.Caller(), body["userId"].NonEmptyText());
    ChangeRole(call.world, call.Caller(), member, body["userType"].Choice(Role::Member));
    return TeamDetailsJson(call.world, teamId);
}

Json ChangeReceiveMessage(Call& call) {
    // Called before the update, so that a caller who names a wrong team changes nothing. The
    // setting itself belongs to the player, not the team.
    const int teamId = TeamIdOf(call.Caller(), call.Body()["teamId"].Int());
    call.world.db.Run("UPDATE players SET receives_talk = ? WHERE id = ?",
                      {call.Body()["receiveMessage"].Flag(), call.Caller().id});
    return TeamDetailsJson(call.world, teamId);
}

// Answers with bare success, unlike the other handlers that change a team.
Json ApproveUserMembership(Call& call) {
    const Input body = call.OwnBody();
    TeamIdOf(call.Caller(), body["teamId"].Int());
    Approve(call.world, call.Caller(), body["memberId"].NonEmptyText());
    return Success();
}

} // namespace

Endpoints TeamEndpoints() {
    return {
        {"POST", "/api/Team/CreateTeam", CreateTeam},
        {"PUT", "/api/Team/UpdateTeam", UpdateTeam},
        {"POST", "/api/Team/GetTeamsList", GetTeamsList},
        {"GET", "/api/Team/GetTeamDetails", GetTeamDetails},
        {"POST", "/api/Team/SubmitToTeam", SubmitToTeam},
        {"DELETE", "/api/Team/RemoveUserFromTeam", RemoveUserFromTeam},
        {"POST", "/api/Team/UpdateTeamUser", UpdateTeamUser},
        {"POST", "/api/Team/ChangeReceiveMessage", ChangeReceiveMessage},
        {"POST", "/api/Team/ApproveUserMembership", ApproveUserMembership},
    };
}

} // namespace backend
