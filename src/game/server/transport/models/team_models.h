/*
 * Defines the states and roles of team members and the messages that search, create, change and
 * join teams. TeamInfo is the short form of a team in a search; TeamDetailInfo adds the member
 * list, from which its two lookups find the current user. In the requests an optional member can
 * be left unset, whereas a plain one starts at a default that looks the same as a chosen 0 or
 * false. UserPreviewInfo, UserMembershipInfo and SearchTeamParam are plain records; the other
 * structs extend the shared envelope types.
 */
#pragma once

#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models {

// NoApprovalRequired is 0, so each AttendType member below starts out as a team that needs no
// approval.
NAMED_ENUM(AttendType, NoApprovalRequired = 0, ApprovalRequired = 1);
// WaitingForApproval is 0 and thus what a value-initialised status holds. Compare with Active by
// name: the larger numbers cover rejection, leaving and kicks as well.
NAMED_ENUM(TeamUserStatus, WaitingForApproval = 0, Active = 1, Rejected = 2, LeftTheTeam = 3, OutOfCapacity = 4,
           KickedByAdmin = 5, KickedByMembers = 6, Passive = 7, Cancelled = 8);
// The number falls as the rank rises, and a value-initialised UserType is TeamOwner.
NAMED_ENUM(UserType, TeamOwner = 0, CoFounder = 1, Member = 2);
NAMED_ENUM(TeamActivityType, Low = 0, Medium = 1, High = 2);

/// One member of a team as the server lists it.
struct UserPreviewInfo {
    void Describe(Fields& fields);

    std::string userId;
    std::string nickName;
    /// Membership state.
    TeamUserStatus status{};
    /// End of the member's season pass.
    std::optional<DateTime> zudOrivExpireDate;
    std::optional<int> userAvatar;
    /// Whether the member receives team chat.
    std::optional<bool> receiveMessage;
    // Holds up to 65535, whereas UserMembershipInfo::userScore is an int; a larger number assigned
    // here wraps, 65536 to 0.
    std::uint16_t userScore = 0;
    std::uint16_t legendScore = 0;
    std::optional<int> ultimateModeLevelIndex;
    /// The level shown for the member on team screens.
    std::optional<int> shownScore;
    int bonusScore = 0;
    /// Shown as the member's help score.
    std::optional<std::uint16_t> userActivityScore;
    /// Owner, co-founder or member.
    UserType userType{};
    /// When the member joined.
    DateTime attendDate;
};

/// A team with its members.
struct TeamDetailInfo : ZubZorphResultCommon {
    void Describe(Fields& fields);
    std::optional<UserPreviewInfo> GetCurrentUserPreviewInfo() const;
    std::optional<UserType> GetCurrentUserType() const;

    int teamId = 0;
    std::string teamName;
    std::string countryCode;
    std::string description;
    // Kept apart from users.size(): a team converted from a search result has the count but no
    // entries.
    std::uint16_t memberCount = 0;
    std::uint16_t waitingUserCount = 0;
    std::uint32_t teamScore = 0;
    int teamBonusScore = 0;
    int teamAvatar = 0;
    AttendType attendType{};
    int requiredMinLevel = 0;
    std::optional<float> teamActivityScore;
    std::optional<TeamActivityType> teamActivityType;
    std::vector<UserPreviewInfo> users;
};

/// A team in a search result, the element of `GetTeamsListResult.items`.
struct TeamInfo : ZubZorphResultCommon {
    void Describe(Fields& fields);

    int teamId = 0;
    std::string teamName;
    std::uint16_t memberCount = 0;
    std::string description;
    std::string language;
    std::uint32_t teamScore = 0;
    int teamAvatar = 0;
    std::string countryCode;
    std::uint16_t maxMemberCount = 0;
    int requiredMinLevel = 0;
    std::optional<float> teamActivityScore;
    // Holds an AttendType in spite of its name, and neither conversion copies it.
    AttendType teamType{};
    std::string userId;
};

struct GetTeamsListResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    int pageSize = 0;
    int page = 0;
    int totalItemCount = 0;
    int totalPages = 0;
    // Each element is itself a result type, so it carries envelope members of its own besides the
    // team.
    std::vector<TeamInfo> items;
};

// The filters of a team search. An empty optional leaves a filter unset; availableTeam and
// attendType have no such state, so an untouched request holds false and NoApprovalRequired.
struct GetTeamsListRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<int> teamId;
    std::optional<std::string> teamName;
    std::optional<std::string> description;
    std::optional<std::string> countryCode;
    bool availableTeam = false;
    std::optional<std::string> language;
    AttendType attendType{};
    std::optional<int> requiredMinLevel;
    // A whole number, while the teams carry this score as a float: 2.5 can't be expressed as a
    // filter.
    std::optional<int> teamActivityScore;
};

struct CreateTeamRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> teamName;
    std::optional<std::string> description;
    int teamAvatar = 0;
    std::optional<std::string> countryCode;
    std::optional<std::string> language;
    std::uint16_t maxMemberCount = 0;
    // Unsigned here but an int in TeamInfo and TeamDetailInfo, so a negative level copied from
    // there would become a very large one.
    std::uint32_t requiredMinLevel = 0;
    AttendType attendType{};
    std::optional<std::string> userId;
};

// Has no field for the team's name or member limit. requiredMinLevel, teamAvatar and attendType
// aren't optional, so fill them with the team's present values when they are to stay; otherwise
// the request holds 0 for them.
struct UpdateTeamRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    /// Team id.
    std::uint32_t id = 0;
    std::uint32_t requiredMinLevel = 0;
    std::optional<std::string> description;
    int teamAvatar = 0;
    std::optional<std::string> countryCode;
    std::optional<std::string> language;
    AttendType attendType{};
};

// status, userType and receiveMessage are optional one by one, so a request can name one of them
// and leave the other two unset.
struct UpdateTeamUserRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    int teamId = 0;
    std::optional<TeamUserStatus> status;
    std::optional<UserType> userType;
    std::optional<bool> receiveMessage;
};

struct RemoveUserFromTeamRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    int teamId = 0;
    std::optional<std::string> memberId;
    std::optional<std::string> newOwnerUserId;
    /// The member's new state, such as `LeftTheTeam` or a kick state.
    TeamUserStatus status{};
};

struct ApproveUserMembershipRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    int teamId = 0;
    std::optional<std::string> memberId;
};

struct ApproveUserMembershipResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    // Starts false, so a result that was never filled in doesn't read as a success.
    bool success = false;
};

struct ChangeReceiveMessageRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    int teamId = 0;
    bool receiveMessage = false;
};

// Differs from UserPreviewInfo: it has no user type, its score is an int, and the state is called
// membershipStatus instead of status.
struct UserMembershipInfo {
    void Describe(Fields& fields);

    std::string userId;
    std::string nickName;
    DateTime attendDate;
    TeamUserStatus membershipStatus{};
    int userScore = 0;
    std::optional<int> userAvatar;
};

struct TeamMembershipResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    int teamId = 0;
    std::string teamName;
    std::uint16_t memberCount = 0;
    std::vector<UserMembershipInfo> users;
};

struct GetTeamDetailsRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    int teamId = 0;
    // A list, so one request can name several states; it starts empty.
    std::vector<TeamUserStatus> teamUserStatuses;
};

struct GetTeamMembershipListRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    int teamId = 0;
};

struct SubmitToTeamRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    int teamId = 0;
};

struct SubmitToTeamResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

struct UpdateTeamUserResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

struct RemoveUserFromTeamResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

// The filters of GetTeamsListRequest as plain values. Without optionals, a teamId of 0 or an empty
// text can't be told from a filter that wasn't set, so code that fills a request from this has to
// decide which values count as unset.
struct SearchTeamParam {
    void Describe(Fields& fields);

    int teamId = 0;
    std::string teamName;
    std::string description;
    std::string countryCode;
    bool availableTeam = false;
    std::string language;
    AttendType attendType{};
    int requiredMinLevel = 0;
    int teamActivityScore = 0;
};

/// Both copy only what a search result and a team's details have in common, and not the country or the attend type.
TeamDetailInfo ToTeamDetailInfo(const TeamInfo& team);
// Going to TeamInfo and back loses data: the team returns without its users, its bonus score and
// its activity type.
TeamInfo ToTeamInfo(const TeamDetailInfo& team);

} // namespace ZubZorphAPI::Models
