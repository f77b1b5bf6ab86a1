/*
 * Declares the calls to the game server as free functions that each hand back a TaskOf a result
 * type from the model headers. A caller fills a typed request, a Query or a JSON text, awaits the
 * task and checks the result's error before it uses the other fields. Typed requests and queries
 * come by const reference, so keep the argument alive until the task is done; a temporary written
 * inside the co_await expression lasts until that expression ends. Texts and lists come by value.
 * Where a call has withMask, it is the last parameter and is false unless given.
 */
#pragma once

#include "engine/core/task.h"
#include "game/server/transport/models/account_models.h"
#include "game/server/transport/models/avatar_models.h"
#include "game/server/transport/models/chat_models.h"
#include "game/server/transport/models/currency_models.h"
#include "game/server/transport/models/friend_models.h"
#include "game/server/transport/models/game_data_models.h"
#include "game/server/transport/models/leaderboard_models.h"
#include "game/server/transport/models/life_models.h"
#include "game/server/transport/models/package_models.h"
#include "game/server/transport/models/score_models.h"
#include "game/server/transport/models/team_models.h"
#include "game/server/transport/models/team_stats_models.h"
#include "game/server/transport/models/user_data_models.h"
#include "game/server/transport/models/user_value_models.h"
#include "game/server/transport/models/virtual_group_models.h"
#include "game/server/transport/models/zud_oriv_models.h"
#include "game/server/transport/query_string.h"

/// The endpoints of the game server. None throws or retries: a failure is the `error` of its result. A request that is
/// a text is JSON that the caller has written, and an answer that is a bare array or value is in `customData`.
namespace ZubZorphAPI {

using namespace Models;
using Extensions::Query;

// Accounts, user and relations
TaskOf<LoginResult> UserLogin(const UserLoginRequest& request, bool withMask = false);
// Shares its result type with UserLogin and AddUserRelation, so code that takes in the answer need
// not know which of the three gave it.
TaskOf<LoginResult> CreateAccount(const CreateAccountRequest& request, bool withMask = false);
// UseSocialAccount asks the login service's method of this name before it links anything: success
// means that the social identity already has an account, and userName says which one.
TaskOf<UserAccountControlResult> UserAccountControl(const UserAccountControlRequest& request, bool withMask = false);
TaskOf<GetAccountInfoResult> GetAccountInfo(bool withMask = false);
// The answer is the AccountInfo itself, so the error to check sits beside the account's own
// fields.
TaskOf<AccountInfo> UpdateAccountInfo(const UpdateAccountInfoRequest& request, bool withMask = false);
TaskOf<ZubZorphResultCommon> AddUserNotificationPushToken(const AddUserNotificationPushTokenRequest& request);
// Takes no token, so a caller cannot choose through the arguments which one is dropped.
TaskOf<ZubZorphResultCommon> DeleteUserNotificationPushToken();
TaskOf<LoginResult> AddUserRelation(const AddUserRelationRequest& request, bool withMask = false);
TaskOf<RemoveUserRelationResult> RemoveUserRelation(const RemoveUserRelationRequest& request, bool withMask = false);

// User data, values and scores
TaskOf<GetUserDataResult> GetUserData(bool withMask = false);
// The text is a parameter by value: a caller that no longer needs a long one can std::move it in.
// The compiler checks none of the JSON's field names.
TaskOf<UpdateUserDataResult> UpdateUserData(std::string request, bool withMask = false);
// The common result has no typed field for the values, so the caller has to know the shape of what
// it reads from customData.
TaskOf<ZubZorphResultCommon> GetUserValue(bool withMask = false);
TaskOf<UpdateUserValueResult> UpdateUserValue(std::string request, bool withMask = false);
// The list is a value, so a braced list of score types can be written straight into the call.
TaskOf<GetUserScoreResult> GetUserScore(std::vector<UserScoreType> scoreTypes);
TaskOf<UpdateUserScoreResult> UpdateUserScore(const UpdateUserScoreRequest& request, bool withMask = false);
TaskOf<AddUserLegendaryScoreResult> AddUserLegendaryScore(const AddUserLegendaryScoreRequest& request,
                                                          bool withMask = false);

// Leaderboards
TaskOf<GetTopPlayersResult> GetTopPlayersGlobal(const Query& parameters);
// Has the same parameter and result types as the global call, so swapping the two compiles; only
// the name tells them apart. The pair for teams below is alike.
TaskOf<GetTopPlayersResult> GetTopPlayersLocal(const Query& parameters);
TaskOf<GetTopTeamsResult> GetTopTeamsGlobal(const Query& parameters);
TaskOf<GetTopTeamsResult> GetTopTeamsLocal(const Query& parameters);

// Avatars
TaskOf<GetAvatarInfoResult> GetAvatarInfo(const Query& parameters);
TaskOf<ZubZorphResultCommon> GetAvatarIdsByAvatarType(const Query& parameters);
TaskOf<GetUserAvatarsResult> GetUserAvatars(const Query& parameters);
TaskOf<ClaimAvatarResult> ClaimAvatar(const ClaimAvatarRequest& request);
TaskOf<ZubZorphResultCommon> SelectAvatar(const SelectAvatarRequest& request);
TaskOf<ZubZorphResultCommon> GetAvatarDetails();

// Currency, inventory and game data
TaskOf<GetUserCurrencyResult> GetUserCurrency(bool withMask = false);
TaskOf<CurrencyInfoResult> AddUserCurrency(const AddUserCurrencyRequest& request, bool withMask = false);
TaskOf<PayoutUserCurrencyResult> PayoutUserCurrency(const PayoutUserCurrencyRequest& request, bool withMask = false);
TaskOf<InventoryInfoResult> GetUserInventory(bool withMask = false);
TaskOf<ConsumeUserInventoryResult> ConsumeUserInventory(const Query& parameters);
// The one call here that takes both a Query and a mask flag; the others with a Query have no flag.
TaskOf<GetGameDataResult> GetGameData(const Query& parameters, bool withMask = false);

// Messages and packages
TaskOf<MessageResults> SendMessage(const SendMessageRequest& request, bool withMask = false);
// The page has no default, and a bool converts to int: GetMessages(true) compiles, but asks for
// page 1 with withMask left false.
TaskOf<MessageResults> GetMessages(int page, bool withMask = false);
// Neither optional has a default, so pass std::nullopt to leave one out. An empty pageSize differs
// from 0, and a bool put in its place would become a size of 1.
TaskOf<MessageResults> GetMessagesInfiniteScrolling(std::optional<DateTime> dateTime, std::optional<int> pageSize,
                                                    bool withMask = false);
TaskOf<UpdateMessageResult> UpdateMessage(const UpdateMessageRequest& request, bool withMask = false);
TaskOf<GetPackageDetailsResult> GetPackageDetails(bool withMask = false);
TaskOf<AddPackageToUserCurrencyResult> AddPackageToUserCurrency(const AddPackageToUserCurrencyRequest& request,
                                                                bool withMask = false);

// Teams and team statistics
TaskOf<TeamDetailInfo> CreateTeam(const CreateTeamRequest& request, bool withMask = false);
TaskOf<TeamDetailInfo> UpdateTeam(const UpdateTeamRequest& request, bool withMask = false);
// The page stands outside the request, so one request object can serve for page 2 and then page 3
// with only the int changed.
TaskOf<GetTeamsListResult> GetTeamsList(const GetTeamsListRequest& request, int page, bool withMask = false);
// The only team call here that takes a list of statuses, and it has no mask flag. Its result type
// is also that of the calls that create, update or join a team, so one handler can take in all
// their answers.
TaskOf<TeamDetailInfo> GetTeamDetails(int teamId, std::vector<TeamUserStatus> teamUserStatuses);
TaskOf<TeamDetailInfo> RemoveUserFromTeam(const RemoveUserFromTeamRequest& request, bool withMask = false);
TaskOf<TeamDetailInfo> UpdateTeamUser(const UpdateTeamUserRequest& request, bool withMask = false);
TaskOf<TeamDetailInfo> ChangeReceiveMessage(const ChangeReceiveMessageRequest& request, bool withMask = false);
TaskOf<TeamMembershipResult> GetTeamMembershipList(int teamId, bool withMask = false);
TaskOf<ApproveUserMembershipResult> ApproveUserMembership(const ApproveUserMembershipRequest& request,
                                                          bool withMask = false);
TaskOf<TeamDetailInfo> SubmitToTeam(int teamId, bool withMask = false);
// Takes no team id, unlike GetTeamDetails and GetTeamMembershipList, so a caller cannot ask for a
// chosen team.
TaskOf<GetTeamStatsResult> GetTeamStats(bool withMask = false);

// Season pass and masters league
TaskOf<ZubZorphResultCommon> GetZudOrivClaimableRewardCount();
// The types of this group live in the nested ZudOriv namespace, which the using directive above
// does not open, so they need the prefix. No call in the group has a mask flag.
TaskOf<ZudOriv::ZudOrivRewardsResult> GetZudOrivRewards();
TaskOf<ZudOriv::ZudOrivAddPurchaseResult> AddZudOrivPurchase(const ZudOriv::ZudOrivAddPurchaseRequest& request);
// Unlike the other calls of this group that send something, this one takes JSON text, so a
// misspelt field is not caught when compiling.
TaskOf<ZudOriv::ZudOrivClaimRewardResult> ClaimZudOrivReward(std::string request);
TaskOf<ZudOriv::ZudOrivRaceGetTeamScoreResult>
GetZudOrivMastersLeagueTeamScores(const ZudOriv::ZudOrivRaceGetTeamScoreRequest& request);
TaskOf<ZudOriv::ZudOrivRaceUpdateScoreResult>
UpdateZudOrivMastersLeagueUserScore(const ZudOriv::ZudOrivRaceUpdateScoreRequest& request);
TaskOf<ZudOriv::ZudOrivRaceClaimGiftResult>
ClaimZudOrivMastersLeagueGift(const ZudOriv::ZudOrivRaceClaimGiftRequest& request);

// Friends and server time
TaskOf<GetUserCurrentFriendListResult> GetUserCurrentFriendList(bool withMask = false);
TaskOf<AddFriendToUserResult> AddFriendToUser(const AddFriendToUserRequest& request, bool withMask = false);
TaskOf<RemoveFriendFromUserResult> RemoveFriendFromUser(const RemoveFriendFromUserRequest& request,
                                                        bool withMask = false);
// Has a different result type from GetUserCurrentFriendList, so the compiler catches most mix-ups
// of the two.
TaskOf<GetUserFriendListResult> GetUserFriendList(bool withMask = false);
// Not the only source of server time: a login result carries a systemTime too, which
// SwitchToOtherAccount hands to the time service.
TaskOf<GetSystemTimeResult> GetSystemTime(bool withMask = false);

// Lives
TaskOf<RequestLifeFromTeamResult> RequestLifeFromTeam(const RequestLifeFromTeamRequest& request, bool withMask = false);
TaskOf<GetLifeRequestStatusResult> GetLifeRequestStatus(bool withMask = false);
TaskOf<ZubZorphResultCommon> GetRequestedLifeList(bool withMask = false);
TaskOf<LifeResult> SendLife(std::string request, bool withMask = false);
TaskOf<ZubZorphResultCommon> GetUserLife(bool withMask = false);
// Takes several request ids in one call, as a list by value; for a single id, pass a list of one.
TaskOf<ZubZorphResultCommon> GetLifeRequestDetail(std::vector<int> userLifeRequestIds);
TaskOf<ConsumeUserLifeResult> ConsumeUserLife(std::string request, bool withMask = false);

// Version, virtual groups and constants
TaskOf<GetVersionResult> GetVersion(const GetVersionRequest& request, bool withMask = false);
TaskOf<AddUserToVirtualGroupResult> AddUserToVirtualGroup(const AddUserToVirtualGroupRequest& request,
                                                          bool withMask = false);
TaskOf<ActivityUserCreateResult> ActivityUserCreate(const ActivityUserCreateRequest& request, bool withMask = false);
TaskOf<GetVirtualGroupDetailsResult> GetVirtualGroupDetails(const GetVirtualGroupDetailsRequest& request,
                                                            bool withMask = false);
TaskOf<UpdateEventUserScoreResult> UpdateEventUserScore(const UpdateEventUserScoreRequest& request,
                                                        bool withMask = false);
TaskOf<GetConstantResult> GetConstant(bool withMask = false);

} // namespace ZubZorphAPI
