#pragma once

#include "backend/model/players.h"

namespace backend {

constexpr int MAX_TEAM_SIZE = 50;

struct Team {
    int id = 0;
    std::string name;
    std::string description;
    int avatar = 0;
    std::string country;
    std::string language;
    int capacity = MAX_TEAM_SIZE;
    int requiredLevel = 0;
    bool needsApproval = false;

    /// Sums over the members.
    int members = 0;
    int score = 0;
    int bonus = 0;
    int helps = 0;
};

/// From a row of team_standings.
Team ReadTeam(const Row& row);
std::optional<Team> FindTeam(const World& world, int id);
/// Refuses an id that no team has.
Team GetTeam(const World& world, int id);
/// Refuses a player without a team, or with another than the one named.
int TeamIdOf(const Player& player, std::optional<int> namedId = std::nullopt);
/// Best first.
std::vector<Player> Members(const World& world, int teamId);
/// A member's row, as team answers and notices hold it.
Json MemberJson(const Player& member);

/// Stores a team that has no members yet, and returns its id.
int InsertTeam(const World& world, const Team& team);
int FoundTeam(const World& world, const Player& founder, const Team& team);
void SaveTeam(const World& world, const Team& team);

/// Joins an open team, or applies to a private one. Returns whether the player is now a member.
bool JoinOrApply(const World& world, const Player& player, const Team& team);
void Approve(const World& world, const Player& approver, const std::string& applicantId);
int ApplicantCount(const World& world, int teamId);

/// A leader is followed by the heir, or by the most senior member when none is named. The last member ends the team.
void Leave(const World& world, const Player& member, const std::string& heirId);
void Kick(const World& world, const Player& kicker, const Player& member);
/// A kick by the team's leader that no rule can prevent.
void Expel(const World& world, const Player& member);
/// Making another member the leader makes the old one a co-leader.
void ChangeRole(const World& world, const Player& leader, const Player& member, Role role);

/// Refuses a player who does not outrank the role.
void RequireRankAbove(const Player& player, Role role);
/// Refuses an id that is not of a member of the player's team.
Player GetMate(const World& world, const Player& player, const std::string& mateId);

} // namespace backend
