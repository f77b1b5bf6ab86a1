/*
 * Names the members of the team messages for a Fields object, looks up the current user among a
 * team's members and converts between the short and the detailed team. Results describe the shared
 * envelope first and requests describe it last; the plain records have none. The lookups read
 * nothing but users, so they need a team whose member list has been filled. A team that came out
 * of ToTeamDetailInfo has no such list.
 */
#include "game/server/transport/models/team_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

// A member added to the struct isn't described until it gets a line here. The text name is
// separate from the C++ name, so renaming the member alone leaves the described name as it was.
void UserPreviewInfo::Describe(Fields& fields) {
    fields("userId", userId);
    fields("nickName", nickName);
    fields("status", status);
    // Both dates of this record go through DescribeUtc instead of the plain call. It accepts an
    // optional date, as here, as well as a plain one, as for attendDate.
    DescribeUtc(fields, "zudOrivExpireDate", zudOrivExpireDate);
    fields("userAvatar", userAvatar);
    fields("receiveMessage", receiveMessage);
    fields("userScore", userScore);
    fields("legendScore", legendScore);
    fields("ultimateModeLevelIndex", ultimateModeLevelIndex);
    fields("shownScore", shownScore);
    fields("bonusScore", bonusScore);
    fields("userActivityScore", userActivityScore);
    fields("userType", userType);
    DescribeUtc(fields, "attendDate", attendDate);
}

void TeamDetailInfo::Describe(Fields& fields) {
    // The struct's own Describe hides the inherited one, so the envelope's members are described
    // only because of this explicit call. The same holds for the other results and requests.
    ZubZorphResultCommon::Describe(fields);
    fields("teamId", teamId);
    fields("teamName", teamName);
    fields("countryCode", countryCode);
    fields("description", description);
    fields("memberCount", memberCount);
    fields("waitingUserCount", waitingUserCount);
    fields("teamScore", teamScore);
    fields("teamBonusScore", teamBonusScore);
    fields("teamAvatar", teamAvatar);
    fields("attendType", attendType);
    fields("requiredMinLevel", requiredMinLevel);
    fields("teamActivityScore", teamActivityScore);
    fields("teamActivityType", teamActivityType);
    fields("users", users);
}

void TeamInfo::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("teamId", teamId);
    fields("teamName", teamName);
    fields("memberCount", memberCount);
    fields("description", description);
    fields("language", language);
    fields("teamScore", teamScore);
    fields("teamAvatar", teamAvatar);
    fields("countryCode", countryCode);
    fields("maxMemberCount", maxMemberCount);
    fields("requiredMinLevel", requiredMinLevel);
    fields("teamActivityScore", teamActivityScore);
    // The same enum as TeamDetailInfo::attendType, but described as teamType; the two names can't
    // stand in for each other.
    fields("teamType", teamType);
    fields("userId", userId);
}

void GetTeamsListResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("pageSize", pageSize);
    fields("page", page);
    fields("totalItemCount", totalItemCount);
    fields("totalPages", totalPages);
    fields("items", items);
}

void GetTeamsListRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("teamId", teamId);
    fields("teamName", teamName);
    fields("description", description);
    fields("countryCode", countryCode);
    fields("availableTeam", availableTeam);
    fields("language", language);
    fields("attendType", attendType);
    fields("requiredMinLevel", requiredMinLevel);
    fields("teamActivityScore", teamActivityScore);
    ZubZorphRequestCommon::Describe(fields);
}

void CreateTeamRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("teamName", teamName);
    fields("description", description);
    fields("teamAvatar", teamAvatar);
    fields("countryCode", countryCode);
    fields("language", language);
    fields("maxMemberCount", maxMemberCount);
    fields("requiredMinLevel", requiredMinLevel);
    fields("attendType", attendType);
    fields("userId", userId);
    ZubZorphRequestCommon::Describe(fields);
}

void UpdateTeamRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    // The team is described as id here, while UpdateTeamUserRequest and GetTeamDetailsRequest call
    // it teamId.
    fields("id", id);
    fields("requiredMinLevel", requiredMinLevel);
    fields("description", description);
    fields("teamAvatar", teamAvatar);
    fields("countryCode", countryCode);
    fields("language", language);
    fields("attendType", attendType);
    ZubZorphRequestCommon::Describe(fields);
}

void UpdateTeamUserRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("teamId", teamId);
    fields("status", status);
    fields("userType", userType);
    fields("receiveMessage", receiveMessage);
    ZubZorphRequestCommon::Describe(fields);
}

void RemoveUserFromTeamRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("teamId", teamId);
    fields("memberId", memberId);
    fields("newOwnerUserId", newOwnerUserId);
    fields("status", status);
    ZubZorphRequestCommon::Describe(fields);
}

void ApproveUserMembershipRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("teamId", teamId);
    fields("memberId", memberId);
    ZubZorphRequestCommon::Describe(fields);
}

void ApproveUserMembershipResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

// Has neither adminToken nor userId among its own fields, unlike UpdateTeamUserRequest, which can
// carry receiveMessage too.
void ChangeReceiveMessageRequest::Describe(Fields& fields) {
    fields("teamId", teamId);
    fields("receiveMessage", receiveMessage);
    ZubZorphRequestCommon::Describe(fields);
}

void UserMembershipInfo::Describe(Fields& fields) {
    fields("userId", userId);
    fields("nickName", nickName);
    DescribeUtc(fields, "attendDate", attendDate);
    fields("membershipStatus", membershipStatus);
    fields("userScore", userScore);
    fields("userAvatar", userAvatar);
}

void TeamMembershipResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("teamId", teamId);
    fields("teamName", teamName);
    fields("memberCount", memberCount);
    fields("users", users);
}

void GetTeamDetailsRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("teamId", teamId);
    fields("teamUserStatuses", teamUserStatuses);
    ZubZorphRequestCommon::Describe(fields);
}

void GetTeamMembershipListRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("teamId", teamId);
    ZubZorphRequestCommon::Describe(fields);
}

void SubmitToTeamRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("teamId", teamId);
    ZubZorphRequestCommon::Describe(fields);
}

void SubmitToTeamResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void UpdateTeamUserResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void RemoveUserFromTeamResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

// Uses the same names in the same order as the own fields of GetTeamsListRequest, without
// adminToken and without an envelope. A filter added to one has to be added to the other by hand
// to keep them alike.
void SearchTeamParam::Describe(Fields& fields) {
    fields("teamId", teamId);
    fields("teamName", teamName);
    fields("description", description);
    fields("countryCode", countryCode);
    fields("availableTeam", availableTeam);
    fields("language", language);
    fields("attendType", attendType);
    fields("requiredMinLevel", requiredMinLevel);
    fields("teamActivityScore", teamActivityScore);
}

// Tests the members in list order and returns a copy of the first match, so changing the result
// doesn't change users. Gives nullopt when nobody matches, which includes an empty list.
std::optional<UserPreviewInfo> TeamDetailInfo::GetCurrentUserPreviewInfo() const {
    // The projection hands IsCurrentUser the member's userId instead of the whole member.
    const auto member = std::ranges::find_if(users, IsCurrentUser, &UserPreviewInfo::userId);
    return member != users.end() ? std::optional(*member) : std::nullopt;
}

// Goes through GetCurrentUserPreviewInfo, so it copies the whole member to read one value. The
// empty result has to be told apart from a type: TeamOwner is 0, so value_or(UserType{}) would
// turn a user who isn't in the list into the owner.
std::optional<UserType> TeamDetailInfo::GetCurrentUserType() const {
    const auto member = GetCurrentUserPreviewInfo();
    return member ? std::optional(member->userType) : std::nullopt;
}

namespace {

// One template serves both directions because the copied members have the same names and the same
// types in both structs, so no value is narrowed on the way. A member that the two structs come to
// share is not copied until it gets a line here.
template <class To, class From>
To ConvertTeam(const From& team) {
    // Whatever isn't assigned below keeps its default, the envelope's members included.
    To converted;
    converted.teamId = team.teamId;
    converted.teamName = team.teamName;
    converted.description = team.description;
    converted.memberCount = team.memberCount;
    converted.teamScore = team.teamScore;
    converted.teamAvatar = team.teamAvatar;
    converted.requiredMinLevel = team.requiredMinLevel;
    converted.teamActivityScore = team.teamActivityScore;
    return converted;
}

} // namespace

// The result has an empty users, waitingUserCount 0 and no teamActivityType, whatever the source
// holds: a team of 30 arrives with memberCount 30 and no entry in users. Both current-user lookups
// therefore give nullopt on it.
TeamDetailInfo ToTeamDetailInfo(const TeamInfo& team) {
    return ConvertTeam<TeamDetailInfo>(team);
}

// Leaves language and userId empty and maxMemberCount at 0, so comparing memberCount with
// maxMemberCount on the result says nothing about free places.
TeamInfo ToTeamInfo(const TeamDetailInfo& team) {
    return ConvertTeam<TeamInfo>(team);
}

} // namespace ZubZorphAPI::Models
