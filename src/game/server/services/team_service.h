#pragma once

#include "game/foundation/system_state.h"
#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/team_models.h"
#include "game/server/transport/models/team_stats_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// The team feature's state, the player's own team, and the calls that find and change teams.
class TeamService : public DataController {
public:
    using TeamDetailInfo = Models::TeamDetailInfo;

    /// Reading these two brings the stored state up to date.
    bool IsActiveOnRemote();
    SystemState CurrentState();
    void SetCurrentState(SystemState state);

    bool UserHasATeam() const;
    std::optional<int> TeamID() const;
    std::optional<int> TeamAvatar() const;
    std::string TeamName() const;
    /// The player's own entry among the members.
    std::optional<Models::UserPreviewInfo> UserPreviewInfo() const;
    bool IsChatAvailable() const;
    /// Whether the player joined at least so many hours ago.
    bool IsUserOldEnough(int hours) const;
    /// Any other member.
    std::optional<Models::UserPreviewInfo> GetRandomUserPreviewInfo() const;
    std::optional<std::string> TryToGetUserNicknameFromTeam(const std::string& userId) const;

    /// Takes a team as the player's own when it lists the player.
    void ParseTeamDetailInfo(const TeamDetailInfo& team);
    /// Forgets the own team and its chat.
    void ResetCachedData(bool notify);

    /// These two fill in the player's id, country and language.
    TaskOf<TeamDetailInfo> CreateTeam(Models::CreateTeamRequest request, bool withMask);
    TaskOf<TeamDetailInfo> UpdateTeam(Models::UpdateTeamRequest request, bool withMask);
    /// Pages start at 1.
    TaskOf<Models::GetTeamsListResult> GetTeamsList(Models::GetTeamsListRequest filter, int page);
    TaskOf<TeamDetailInfo> GetTeamDetails(int teamId, std::vector<Models::TeamUserStatus> teamUserStatuses = {});
    TaskOf<TeamDetailInfo> SubmitToTeam(int teamId, bool withMask);
    /// With the player's own id, the player leaves.
    TaskOf<TeamDetailInfo> RemoveUserFromTeam(Models::RemoveUserFromTeamRequest request, bool withMask);
    TaskOf<TeamDetailInfo> UpdateTeamUser(Models::UpdateTeamUserRequest request, bool withMask);
    /// The player must have a team.
    TaskOf<TeamDetailInfo> ChangeReceiveMessage(bool receiveMessage, bool withMask);
    TaskOf<Models::TeamMembershipResult> GetTeamMembershipList(int teamId);
    TaskOf<Models::ApproveUserMembershipResult> ApproveUserMembership(int teamId, std::string memberId);

    /// The own team changed; nothing when it was forgotten.
    Signal<const std::optional<TeamDetailInfo>&> OnCurrentTeamInfosChanged;
    /// The details of any team arrived.
    Signal<const TeamDetailInfo&> OnTeamInfosReceived;
    /// For the badge of the menu's tab; never stored.
    bool isTeamTabSeen = false;

private:
    /// The stored team, or else the one received in this run.
    const TeamDetailInfo* OwnTeam() const;
    void AdoptTeam(const TeamDetailInfo& team);

    std::optional<TeamDetailInfo> currentTeamDetailInfo;
};

/// Nothing in the game uses it yet, and its answer is not read.
class TeamStatsService : public DataController {
public:
    /// Done as soon as the request is sent. The server's call takes no parameters, so these go no further yet.
    Task GetTeamStats(int teamId, Models::TeamStatsType statsType, bool leaderboardList);
};

} // namespace ZubZorphAPI
