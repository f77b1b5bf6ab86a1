/*
 * Keeps the team feature's state in the player prefs and the player's own team in two copies, one
 * in LocalData and one in this object; reads prefer the first and fall back on the second. Server
 * calls go through Exchange, often with a handler that takes the answer in: AdoptTeam where the
 * team is treated as the player's, ParseTeamDetailInfo where it may be someone else's. Both store
 * before they signal, so listeners that ask back find the new team. CurrentState derives the state
 * from the remote switch, the team and the level, and stores it.
 */
#include "game/server/services/team_service.h"

#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/message_service.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/transport/api_constants.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_api.h"
#include "game/startup/remote/remote_data_controller.h"

namespace ZubZorphAPI {

namespace {

SystemState StoredState() {
    return QZPlayerPrefs::GetEnum<SystemState>(PlayerprefKeys::teamServiceState);
}

} // namespace

bool TeamService::IsActiveOnRemote() {
    const std::optional<bool> isActive = RemoteDataController::Instance()->GetBoolean("TeamServiceActive", true, true);
    if (!isActive) {
        // Without a remote answer the stored state decides, and a player with no stored state
        // counts as inactive.
        return QZPlayerPrefs::HasKey(PlayerprefKeys::teamServiceState) && StoredState() != SystemState::Disabled;
    }
    if (*isActive && StoredState() == SystemState::Disabled) {
        // CurrentState leads on to ReadyToInfo from Passive but not from Disabled, so without this
        // step a player with no team and enough levels would stay disabled.
        SetCurrentState(SystemState::Passive);
    } else if (!*isActive && LocalData::CachedTeamDetailInfo()) {
        ResetCachedData(true);
    }
    return *isActive;
}

SystemState TeamService::CurrentState() {
    // The order sets the priority: a remote switch that is off wins over a team, and a team wins
    // over the level.
    if (!IsActiveOnRemote()) {
        SetCurrentState(SystemState::Disabled);
    } else if (UserHasATeam()) {
        SetCurrentState(SystemState::Active);
    } else if (QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel) < Constants::TEAM_MIN_REQUIRED_LEVEL) {
        SetCurrentState(SystemState::Passive);
    } else if (StoredState() == SystemState::Passive || StoredState() == SystemState::ReadyForTutorial) {
        SetCurrentState(SystemState::ReadyToInfo);
    }
    return StoredState();
}

void TeamService::SetCurrentState(SystemState state) {
    // Compared before the write, or it could never be true. CurrentState passes Active again and
    // again while there is a team, so the upload runs on the change alone.
    const bool becomesActive = state == SystemState::Active && StoredState() != SystemState::Active;
    // Stored first, since the upload reads it.
    QZPlayerPrefs::SetEnum(PlayerprefKeys::teamServiceState, state);
    if (becomesActive) {
        ZubZorphServices::UserDataService().UpdateUserData(false, false, {UserDataType::PlayerPrefData});
    }
}

bool TeamService::UserHasATeam() const {
    return LocalData::CachedTeamDetailInfo() != nullptr;
}

// The pointer owns nothing, so take what is needed from it before either copy is replaced.
const TeamDetailInfo* TeamService::OwnTeam() const {
    const TeamDetailInfo* cached = LocalData::CachedTeamDetailInfo().get();
    return cached ? cached : currentTeamDetailInfo ? &*currentTeamDetailInfo : nullptr;
}

std::optional<int> TeamService::TeamID() const {
    return OwnTeam() ? std::optional(OwnTeam()->teamId) : std::nullopt;
}

std::optional<int> TeamService::TeamAvatar() const {
    return OwnTeam() ? std::optional(OwnTeam()->teamAvatar) : std::nullopt;
}

std::string TeamService::TeamName() const {
    if (OwnTeam() && !OwnTeam()->teamName.empty()) {
        return OwnTeam()->teamName;
    }
    return currentTeamDetailInfo ? currentTeamDetailInfo->teamName : "";
}

std::optional<UserPreviewInfo> TeamService::UserPreviewInfo() const {
    const auto entry = OwnTeam() ? OwnTeam()->GetCurrentUserPreviewInfo() : std::nullopt;
    // A stored team that does not list the player gives way to the received one.
    return entry || !currentTeamDetailInfo ? entry : currentTeamDetailInfo->GetCurrentUserPreviewInfo();
}

bool TeamService::IsChatAvailable() const {
    const auto entry = UserPreviewInfo();
    // An unset flag counts as on, a missing entry as off.
    return entry && entry->receiveMessage.value_or(true);
}

bool TeamService::IsUserOldEnough(int hours) const {
    const auto entry = UserPreviewInfo();
    // A missing entry counts as old enough. With 24 hours asked, a member who joined 30 hours ago
    // by server time passes.
    return !entry || (ZubZorphServices::TimeService().SystemTime() - entry->attendDate).TotalHours() >= hours;
}

std::optional<UserPreviewInfo> TeamService::GetRandomUserPreviewInfo() const {
    const auto members = currentTeamDetailInfo.value_or(TeamDetailInfo()).users;
    // Takes the first member in list order who is not the player; a team of one gives nothing.
    const auto other = std::ranges::find_if_not(members, IsCurrentUser, &Models::UserPreviewInfo::userId);
    return other != members.end() ? std::optional(*other) : std::nullopt;
}

std::optional<std::string> TeamService::TryToGetUserNicknameFromTeam(const std::string& userId) const {
    const auto members = currentTeamDetailInfo.value_or(TeamDetailInfo()).users;
    const auto member = std::ranges::find(members, userId, &Models::UserPreviewInfo::userId);
    return member != members.end() ? std::optional(member->nickName) : std::nullopt;
}

void TeamService::ParseTeamDetailInfo(const TeamDetailInfo& team) {
    if (team.GetCurrentUserPreviewInfo()) {
        LocalData::SetCachedTeamDetailInfo(team);
        // The exchange hands back the former team, so a team that arrives where none was held is
        // signalled as a change, and a refresh is not.
        if (!std::exchange(currentTeamDetailInfo, team)) {
            OnCurrentTeamInfosChanged(team);
        }
    }
    OnTeamInfosReceived(team);
}

void TeamService::ResetCachedData(bool notify) {
    ZubZorphServices::MessageService().ClearAllMessages();
    ZubZorphServices::MessageService().lastReceivedMessageDate = DateTime::MinValue();
    currentTeamDetailInfo.reset();
    LocalData::SetCachedTeamDetailInfo(std::nullopt);
    if (notify) {
        // Signalled last, since LeaderboardService asks UserHasATeam in its handler and must find
        // the team gone.
        OnCurrentTeamInfosChanged(std::nullopt);
    }
}

void TeamService::AdoptTeam(const TeamDetailInfo& team) {
    currentTeamDetailInfo = team;
    LocalData::SetCachedTeamDetailInfo(team);
    OnCurrentTeamInfosChanged(team);
}

TaskOf<TeamDetailInfo> TeamService::CreateTeam(CreateTeamRequest request, bool withMask) {
    request.userId = co_await LocalData::UserId();
    request.countryCode = LocalData::CountryCode();
    request.language = LocalData::Language();
    co_return co_await Exchange(ZubZorphAPI::CreateTeam(request, withMask),
                                [this](const auto& team) { AdoptTeam(team); });
}

TaskOf<TeamDetailInfo> TeamService::UpdateTeam(UpdateTeamRequest request, bool withMask) {
    request.countryCode = LocalData::CountryCode();
    request.language = LocalData::Language();
    return Exchange(ZubZorphAPI::UpdateTeam(request, withMask), [this](const auto& team) { AdoptTeam(team); });
}

TaskOf<GetTeamsListResult> TeamService::GetTeamsList(GetTeamsListRequest filter, int page) {
    filter.requiredMinLevel = filter.requiredMinLevel.value_or(0);
    return Exchange(ZubZorphAPI::GetTeamsList(filter, page));
}

TaskOf<TeamDetailInfo> TeamService::GetTeamDetails(int teamId, std::vector<TeamUserStatus> teamUserStatuses) {
    return Exchange(ZubZorphAPI::GetTeamDetails(teamId, std::move(teamUserStatuses)),
                    [this](const auto& team) { ParseTeamDetailInfo(team); });
}

TaskOf<TeamDetailInfo> TeamService::SubmitToTeam(int teamId, bool withMask) {
    // The answer may be a team that does not list the player; it is then announced but not taken
    // as the own one.
    return Exchange(ZubZorphAPI::SubmitToTeam(teamId, withMask),
                    [this](const auto& team) { ParseTeamDetailInfo(team); });
}

TaskOf<TeamDetailInfo> TeamService::RemoveUserFromTeam(RemoveUserFromTeamRequest request, bool withMask) {
    // For the player's own id the answer describes a team they have left, so it is not adopted and
    // the copies are cleared.
    const bool playerLeaves = request.memberId == ZubZorphServices::UserID();
    return Exchange(ZubZorphAPI::RemoveUserFromTeam(request, withMask),
                    [this, playerLeaves](const auto& team) { playerLeaves ? ResetCachedData(true) : AdoptTeam(team); });
}

TaskOf<TeamDetailInfo> TeamService::UpdateTeamUser(UpdateTeamUserRequest request, bool withMask) {
    return Exchange(ZubZorphAPI::UpdateTeamUser(request, withMask), [this](const auto& team) { AdoptTeam(team); });
}

TaskOf<TeamDetailInfo> TeamService::ChangeReceiveMessage(bool receiveMessage, bool withMask) {
    // A coroutine, so that a player without a team gets a failed task rather than a throw at the call.
    const int teamId = TeamID().value();
    // Updates just the LocalData copy and raises neither signal of this service; IsChatAvailable
    // sees the change because reads look there first.
    co_return co_await Exchange(
        ZubZorphAPI::ChangeReceiveMessage({.teamId = teamId, .receiveMessage = receiveMessage}, withMask),
        LocalData::SetCachedTeamDetailInfo);
}

TaskOf<TeamMembershipResult> TeamService::GetTeamMembershipList(int teamId) {
    return Exchange(ZubZorphAPI::GetTeamMembershipList(teamId));
}

TaskOf<ApproveUserMembershipResult> TeamService::ApproveUserMembership(int teamId, std::string memberId) {
    const std::string userId = co_await LocalData::UserId();
    // Signals the team as it is already held; the answer itself is not merged into it.
    co_return co_await Exchange(
        ZubZorphAPI::ApproveUserMembership({.userId = userId, .teamId = teamId, .memberId = memberId}),
        [this](const auto&) { OnCurrentTeamInfosChanged(currentTeamDetailInfo); });
}

Task TeamStatsService::GetTeamStats(int, Models::TeamStatsType, bool) {
    ZubZorphAPI::GetTeamStats();
    co_return;
}

} // namespace ZubZorphAPI
