/*
 * Maps the server's operations onto `APICall`, fixing for each one the path, the HTTP method, the
 * body and the type the answer is read into. Structured requests travel as JSON in the body, while
 * ids, pages and filters are added to the path by `ConcatenateParameters`; the GET calls have an
 * empty body. No state is kept here. The functions are not coroutines: path and body are built
 * before the task is returned, so a request passed by reference need only live until then.
 * Failures are for the caller to read from the awaited result.
 */
#include "game/server/transport/zub_zorph_api.h"

#include "game/server/transport/api_call.h"

namespace ZubZorphAPI {

using Extensions::ConcatenateParameters;

// `withMask` is handed on as it came. Functions below that lack this parameter leave the choice to
// the default of `APICall`.
TaskOf<LoginResult> UserLogin(const UserLoginRequest& request, bool withMask) {
    return APICall<LoginResult>("/Account/UserLogin", Json::Write(request), "POST", withMask);
}

// Answers with the same type as `UserLogin`, which lets the login service start a session from
// either.
TaskOf<LoginResult> CreateAccount(const CreateAccountRequest& request, bool withMask) {
    return APICall<LoginResult>("/Account/CreateAccount", Json::Write(request), "POST", withMask);
}

TaskOf<UserAccountControlResult> UserAccountControl(const UserAccountControlRequest& request, bool withMask) {
    return APICall<UserAccountControlResult>("/Account/UserAccountControl", Json::Write(request), "POST", withMask);
}

// Neither path nor body names a user, so this cannot be used to ask about another player.
TaskOf<GetAccountInfoResult> GetAccountInfo(bool withMask) {
    return APICall<GetAccountInfoResult>("/User/GetAccountInfo", "", "GET", withMask);
}

// The answer is read straight into an `AccountInfo`, not into a result that wraps one.
TaskOf<AccountInfo> UpdateAccountInfo(const UpdateAccountInfoRequest& request, bool withMask) {
    return APICall<AccountInfo>("/User/UpdateAccountInfo", Json::Write(request), "PUT", withMask);
}

// Only the common part of the answer is read; anything more the server sent would need a result
// type of its own.
TaskOf<ZubZorphResultCommon> AddUserNotificationPushToken(const AddUserNotificationPushTokenRequest& request) {
    return APICall<ZubZorphResultCommon>("/User/AddUserNotificationPushToken", Json::Write(request), "POST");
}

// A GET without a body, although it deletes something. The method is part of the agreement with
// the server and cannot be changed on this side alone.
TaskOf<ZubZorphResultCommon> DeleteUserNotificationPushToken() {
    return APICall<ZubZorphResultCommon>("/User/DeleteUserNotificationPushToken", "", "GET");
}

// The answer is a full `LoginResult`, because the login service replaces its held answer with it
// and reads the new list of links from it.
TaskOf<LoginResult> AddUserRelation(const AddUserRelationRequest& request, bool withMask) {
    return APICall<LoginResult>("/UserRelation/AddUserRelation", Json::Write(request), "POST", withMask);
}

// A DELETE that carries a body. The account to unlink is named only there, so the transport must
// not drop bodies for this method.
TaskOf<RemoveUserRelationResult> RemoveUserRelation(const RemoveUserRelationRequest& request, bool withMask) {
    return APICall<RemoveUserRelationResult>("/UserRelation/RemoveUserRelation", Json::Write(request), "DELETE",
                                             withMask);
}

TaskOf<GetUserDataResult> GetUserData(bool withMask) {
    return APICall<GetUserDataResult>("/UserData/GetUserData", "", "GET", withMask);
}

// The caller supplies the finished body, which is moved through unchanged. Passing it to
// `Json::Write` would encode the text a second time, as a quoted string.
TaskOf<UpdateUserDataResult> UpdateUserData(std::string request, bool withMask) {
    return APICall<UpdateUserDataResult>("/UserData/UpdateUserData", std::move(request), "PUT", withMask);
}

TaskOf<ZubZorphResultCommon> GetUserValue(bool withMask) {
    return APICall<ZubZorphResultCommon>("/UserValue/GetUserValue", "", "GET", withMask);
}

// As with `UpdateUserData`, the body must already be in the form the server reads.
TaskOf<UpdateUserValueResult> UpdateUserValue(std::string request, bool withMask) {
    return APICall<UpdateUserValueResult>("/UserValue/UpdateUserValue", std::move(request), "PUT", withMask);
}

// Each type becomes a pair of its own under the same key, with the enumeration as its number:
// values 1 and 3 give `?scoreTypes=1&scoreTypes=3`. An empty list leaves the path without a query.
TaskOf<GetUserScoreResult> GetUserScore(std::vector<UserScoreType> scoreTypes) {
    return APICall<GetUserScoreResult>(ConcatenateParameters("/UserScore/GetUserScore", "scoreTypes", scoreTypes), "",
                                       "GET");
}

// This score update is a PUT, while `AddUserLegendaryScore` on the same controller is a POST; keep
// each with its own method.
TaskOf<UpdateUserScoreResult> UpdateUserScore(const UpdateUserScoreRequest& request, bool withMask) {
    return APICall<UpdateUserScoreResult>("/UserScore/UpdateUserScore", Json::Write(request), "PUT", withMask);
}

TaskOf<AddUserLegendaryScoreResult> AddUserLegendaryScore(const AddUserLegendaryScoreRequest& request, bool withMask) {
    return APICall<AddUserLegendaryScoreResult>("/UserScore/AddUserLegendaryScore", Json::Write(request), "POST",
                                                withMask);
}

// A POST whose arguments are all in the query and whose body is empty. Pairs without a value are
// left out altogether, so the server does not see their keys.
TaskOf<GetTopPlayersResult> GetTopPlayersGlobal(const Query& parameters) {
    return APICall<GetTopPlayersResult>(ConcatenateParameters("/Leaderboard/GetTopPlayersGlobal", parameters), "",
                                        "POST");
}

// Shares its result type with the global list, so the same code can show either; only the path
// tells them apart.
TaskOf<GetTopPlayersResult> GetTopPlayersLocal(const Query& parameters) {
    return APICall<GetTopPlayersResult>(ConcatenateParameters("/Leaderboard/GetTopPlayersLocal", parameters), "",
                                        "POST");
}

// Team lists have a result type of their own and cannot be read as player lists, though the
// parameters are passed in the same way.
TaskOf<GetTopTeamsResult> GetTopTeamsGlobal(const Query& parameters) {
    return APICall<GetTopTeamsResult>(ConcatenateParameters("/Leaderboard/GetTopTeamsGlobal", parameters), "", "POST");
}

TaskOf<GetTopTeamsResult> GetTopTeamsLocal(const Query& parameters) {
    return APICall<GetTopTeamsResult>(ConcatenateParameters("/Leaderboard/GetTopTeamsLocal", parameters), "", "POST");
}

// The caller chooses the keys, and they go into the path as given: only values are
// percent-encoded.
TaskOf<GetAvatarInfoResult> GetAvatarInfo(const Query& parameters) {
    return APICall<GetAvatarInfoResult>(ConcatenateParameters("/Avatar/GetAvatarInfo", parameters), "", "GET");
}

// Reads only the common part of the answer, unlike `GetAvatarInfo` and `GetUserAvatars`, which
// have their own types.
TaskOf<ZubZorphResultCommon> GetAvatarIdsByAvatarType(const Query& parameters) {
    return APICall<ZubZorphResultCommon>(ConcatenateParameters("/Avatar/GetAvatarIdsByAvatarType", parameters), "",
                                         "GET");
}

TaskOf<GetUserAvatarsResult> GetUserAvatars(const Query& parameters) {
    return APICall<GetUserAvatarsResult>(ConcatenateParameters("/Avatar/GetUserAvatars", parameters), "", "GET");
}

TaskOf<ClaimAvatarResult> ClaimAvatar(const ClaimAvatarRequest& request) {
    return APICall<ClaimAvatarResult>("/Avatar/ClaimAvatar", Json::Write(request), "POST");
}

TaskOf<ZubZorphResultCommon> SelectAvatar(const SelectAvatarRequest& request) {
    return APICall<ZubZorphResultCommon>("/Avatar/SelectAvatar", Json::Write(request), "POST");
}

TaskOf<ZubZorphResultCommon> GetAvatarDetails() {
    return APICall<ZubZorphResultCommon>("/Avatar/GetAvatarDetails", "", "GET");
}

TaskOf<GetUserCurrencyResult> GetUserCurrency(bool withMask) {
    return APICall<GetUserCurrencyResult>("/Currency/GetUserCurrency", "", "GET", withMask);
}

TaskOf<CurrencyInfoResult> AddUserCurrency(const AddUserCurrencyRequest& request, bool withMask) {
    return APICall<CurrencyInfoResult>("/Currency/AddUserCurrency", Json::Write(request), "POST", withMask);
}

// The path spells `PayOut` with a capital O, unlike the function's name; a search for one spelling
// can miss the other.
TaskOf<PayoutUserCurrencyResult> PayoutUserCurrency(const PayoutUserCurrencyRequest& request, bool withMask) {
    return APICall<PayoutUserCurrencyResult>("/Currency/PayOutUserCurrency", Json::Write(request), "PUT", withMask);
}

TaskOf<InventoryInfoResult> GetUserInventory(bool withMask) {
    return APICall<InventoryInfoResult>("/Currency/GetUserInventory", "", "GET", withMask);
}

// Sent as a GET with its arguments in the query, although it consumes inventory. Treat it as a
// change, not as a read, when deciding whether a call may be repeated.
TaskOf<ConsumeUserInventoryResult> ConsumeUserInventory(const Query& parameters) {
    return APICall<ConsumeUserInventoryResult>(ConcatenateParameters("/Currency/ConsumeUserInventory", parameters), "",
                                               "GET");
}

TaskOf<GetGameDataResult> GetGameData(const Query& parameters, bool withMask) {
    return APICall<GetGameDataResult>(ConcatenateParameters("/GameData/GetGameData", parameters), "", "GET", withMask);
}

TaskOf<MessageResults> SendMessage(const SendMessageRequest& request, bool withMask) {
    return APICall<MessageResults>("/Message/SendMessage", Json::Write(request), "POST", withMask);
}

// The page number becomes text in the query, so page 2 asks for `/Message/GetMessages?page=2`.
TaskOf<MessageResults> GetMessages(int page, bool withMask) {
    return APICall<MessageResults>(ConcatenateParameters("/Message/GetMessages", {{"page", page}}), "", "GET",
                                   withMask);
}

TaskOf<MessageResults> GetMessagesInfiniteScrolling(std::optional<DateTime> dateTime, std::optional<int> pageSize,
                                                    bool withMask) {
    // Each argument goes in as a list of one, because the list form writes the key even without a
    // value, while a `Query` would drop the pair. No date and a size of 20 give
    // `?after=&pageSize=20`. The inner call must add its pair first for `after` to lead; the outer
    // one then finds the `?` and joins with `&`. Colons in the date stay unescaped.
    return APICall<MessageResults>(ConcatenateParameters(ConcatenateParameters("/Message/GetMessagesInfiniteScrolling",
                                                                               "after", std::vector{dateTime}),
                                                         "pageSize", std::vector{pageSize}),
                                   "", "GET", withMask);
}

TaskOf<UpdateMessageResult> UpdateMessage(const UpdateMessageRequest& request, bool withMask) {
    // The last segment is sent as this literal word, since nothing is put into the path; the
    // request's data is in the body alone.
    return APICall<UpdateMessageResult>("/Message/UpdateMessage/messageDetailId", Json::Write(request), "PUT",
                                        withMask);
}

TaskOf<GetPackageDetailsResult> GetPackageDetails(bool withMask) {
    return APICall<GetPackageDetailsResult>("/Package/GetPackageDetails", "", "GET", withMask);
}

// The purchase details are all in the body; the answer has its own type, separate from that of
// `AddUserCurrency`.
TaskOf<AddPackageToUserCurrencyResult> AddPackageToUserCurrency(const AddPackageToUserCurrencyRequest& request,
                                                                bool withMask) {
    return APICall<AddPackageToUserCurrencyResult>("/Package/AddPackageToUserCurrency", Json::Write(request), "POST",
                                                   withMask);
}

// `UpdateTeam`, `RemoveUserFromTeam`, `UpdateTeamUser` and `SubmitToTeam` answer with this same
// type, so a caller can treat their answers alike.
TaskOf<TeamDetailInfo> CreateTeam(const CreateTeamRequest& request, bool withMask) {
    return APICall<TeamDetailInfo>("/Team/CreateTeam", Json::Write(request), "POST", withMask);
}

TaskOf<TeamDetailInfo> UpdateTeam(const UpdateTeamRequest& request, bool withMask) {
    return APICall<TeamDetailInfo>("/Team/UpdateTeam", Json::Write(request), "PUT", withMask);
}

// The one call here that uses both places: the page goes into the query and the search itself into
// the JSON body. Page 3 gives `?page=3`.
TaskOf<GetTeamsListResult> GetTeamsList(const GetTeamsListRequest& request, int page, bool withMask) {
    return APICall<GetTeamsListResult>(ConcatenateParameters("/Team/GetTeamsList", {{"page", page}}),
                                       Json::Write(request), "POST", withMask);
}

TaskOf<TeamDetailInfo> GetTeamDetails(int teamId, std::vector<TeamUserStatus> teamUserStatuses) {
    // The inner call adds the team and the outer one the statuses. Team 7 with statuses 1 and 2
    // gives `?teamId=7&teamUserStatuses=1&teamUserStatuses=2`; with no statuses only `?teamId=7`
    // remains.
    return APICall<TeamDetailInfo>(
        ConcatenateParameters(ConcatenateParameters("/Team/GetTeamDetails", {{"teamId", teamId}}), "teamUserStatuses",
                              teamUserStatuses),
        "", "GET");
}

// Another DELETE that names its target in the body rather than in the path.
TaskOf<TeamDetailInfo> RemoveUserFromTeam(const RemoveUserFromTeamRequest& request, bool withMask) {
    return APICall<TeamDetailInfo>("/Team/RemoveUserFromTeam", Json::Write(request), "DELETE", withMask);
}

TaskOf<TeamDetailInfo> UpdateTeamUser(const UpdateTeamUserRequest& request, bool withMask) {
    return APICall<TeamDetailInfo>("/Team/UpdateTeamUser", Json::Write(request), "POST", withMask);
}

TaskOf<TeamDetailInfo> ChangeReceiveMessage(const ChangeReceiveMessageRequest& request, bool withMask) {
    return APICall<TeamDetailInfo>("/Team/ChangeReceiveMessage", Json::Write(request), "POST", withMask);
}

TaskOf<TeamMembershipResult> GetTeamMembershipList(int teamId, bool withMask) {
    return APICall<TeamMembershipResult>(ConcatenateParameters("/Team/GetTeamMembershipList", {{"teamId", teamId}}), "",
                                         "GET", withMask);
}

// Unlike the other membership changes, this does not answer with a `TeamDetailInfo`, so it brings
// no team details to show.
TaskOf<ApproveUserMembershipResult> ApproveUserMembership(const ApproveUserMembershipRequest& request, bool withMask) {
    return APICall<ApproveUserMembershipResult>("/Team/ApproveUserMembership", Json::Write(request), "POST", withMask);
}

// The team id is in the query and the body is empty, even though this is a POST.
TaskOf<TeamDetailInfo> SubmitToTeam(int teamId, bool withMask) {
    return APICall<TeamDetailInfo>(ConcatenateParameters("/Team/SubmitToTeam", {{"teamId", teamId}}), "", "POST",
                                   withMask);
}

TaskOf<GetTeamStatsResult> GetTeamStats(bool withMask) {
    return APICall<GetTeamStatsResult>("/TeamStats/GetTeamStats", "", "GET", withMask);
}

// The path has the words in another order than the function's name. Only the common result is
// read, so no separate count field is taken from the answer.
TaskOf<ZubZorphResultCommon> GetZudOrivClaimableRewardCount() {
    return APICall<ZubZorphResultCommon>("/ZudOriv/GetClaimableZudOrivRewardCount", "", "GET");
}

TaskOf<ZudOriv::ZudOrivRewardsResult> GetZudOrivRewards() {
    return APICall<ZudOriv::ZudOrivRewardsResult>("/ZudOriv/GetZudOrivRewards", "", "GET");
}

TaskOf<ZudOriv::ZudOrivAddPurchaseResult> AddZudOrivPurchase(const ZudOriv::ZudOrivAddPurchaseRequest& request) {
    return APICall<ZudOriv::ZudOrivAddPurchaseResult>("/ZudOriv/AddZudOrivPurchase", Json::Write(request), "POST");
}

// The text is sent as it stands, without `Json::Write`: for purchase 42 the body is just `42`.
TaskOf<ZudOriv::ZudOrivClaimRewardResult> ClaimZudOrivReward(std::string request) {
    return APICall<ZudOriv::ZudOrivClaimRewardResult>("/ZudOriv/ClaimZudOrivReward", std::move(request), "POST");
}

// The Masters League functions use the race paths and race types; the two names stand for the same
// server calls.
TaskOf<ZudOriv::ZudOrivRaceGetTeamScoreResult>
GetZudOrivMastersLeagueTeamScores(const ZudOriv::ZudOrivRaceGetTeamScoreRequest& request) {
    return APICall<ZudOriv::ZudOrivRaceGetTeamScoreResult>("/ZudOrivRace/ZudOrivRaceGetTeamScore", Json::Write(request),
                                                           "POST");
}

// The path says `UpdateUserScore` where the types say `UpdateScore`. The answer also carries the
// race and team ids that the other two race requests need.
TaskOf<ZudOriv::ZudOrivRaceUpdateScoreResult>
UpdateZudOrivMastersLeagueUserScore(const ZudOriv::ZudOrivRaceUpdateScoreRequest& request) {
    return APICall<ZudOriv::ZudOrivRaceUpdateScoreResult>("/ZudOrivRace/ZudOrivRaceUpdateUserScore",
                                                          Json::Write(request), "POST");
}

TaskOf<ZudOriv::ZudOrivRaceClaimGiftResult>
ClaimZudOrivMastersLeagueGift(const ZudOriv::ZudOrivRaceClaimGiftRequest& request) {
    return APICall<ZudOriv::ZudOrivRaceClaimGiftResult>("/ZudOrivRace/ZudOrivRaceClaimGift", Json::Write(request),
                                                        "POST");
}

// Not the same as `GetUserFriendList` below: path and result type both differ, so one cannot
// replace the other.
TaskOf<GetUserCurrentFriendListResult> GetUserCurrentFriendList(bool withMask) {
    return APICall<GetUserCurrentFriendListResult>("/UserFriend/GetUserCurrentFriendList", "", "GET", withMask);
}

TaskOf<AddFriendToUserResult> AddFriendToUser(const AddFriendToUserRequest& request, bool withMask) {
    return APICall<AddFriendToUserResult>("/UserFriend/AddFriendToUser", Json::Write(request), "POST", withMask);
}

// The friend to remove is named in the body of the DELETE, as in `RemoveUserFromTeam`.
TaskOf<RemoveFriendFromUserResult> RemoveFriendFromUser(const RemoveFriendFromUserRequest& request, bool withMask) {
    return APICall<RemoveFriendFromUserResult>("/UserFriend/RemoveFriendFromUser", Json::Write(request), "DELETE",
                                               withMask);
}

TaskOf<GetUserFriendListResult> GetUserFriendList(bool withMask) {
    return APICall<GetUserFriendListResult>("/UserFriend/GetUserFriendList", "", "GET", withMask);
}

TaskOf<GetSystemTimeResult> GetSystemTime(bool withMask) {
    return APICall<GetSystemTimeResult>("/HeartBeat/GetSystemTime", "", "GET", withMask);
}

TaskOf<RequestLifeFromTeamResult> RequestLifeFromTeam(const RequestLifeFromTeamRequest& request, bool withMask) {
    return APICall<RequestLifeFromTeamResult>("/UserLife/RequestLifeFromTeam", Json::Write(request), "POST", withMask);
}

TaskOf<GetLifeRequestStatusResult> GetLifeRequestStatus(bool withMask) {
    return APICall<GetLifeRequestStatusResult>("/UserLife/GetLifeRequestStatus", "", "GET", withMask);
}

TaskOf<ZubZorphResultCommon> GetRequestedLifeList(bool withMask) {
    return APICall<ZubZorphResultCommon>("/UserLife/GetRequestedLifeList", "", "GET", withMask);
}

// Takes a finished body, as `ConsumeUserLife` does, while `RequestLifeFromTeam` writes its own
// from a struct.
TaskOf<LifeResult> SendLife(std::string request, bool withMask) {
    return APICall<LifeResult>("/UserLife/SendLife", std::move(request), "POST", withMask);
}

TaskOf<ZubZorphResultCommon> GetUserLife(bool withMask) {
    return APICall<ZubZorphResultCommon>("/UserLife/GetUserLife", "", "GET", withMask);
}

// The ids repeat under one key, so 5 and 9 give `?userLifeRequestIds=5&userLifeRequestIds=9`; an
// empty list sends no query at all.
TaskOf<ZubZorphResultCommon> GetLifeRequestDetail(std::vector<int> userLifeRequestIds) {
    return APICall<ZubZorphResultCommon>(
        ConcatenateParameters("/UserLife/GetLifeRequestDetail", "userLifeRequestIds", userLifeRequestIds), "", "GET");
}

TaskOf<ConsumeUserLifeResult> ConsumeUserLife(std::string request, bool withMask) {
    return APICall<ConsumeUserLifeResult>("/UserLife/ConsumeUserLife", std::move(request), "POST", withMask);
}

// A POST although it only asks, because the question travels as a JSON body and the GET calls here
// send none.
TaskOf<GetVersionResult> GetVersion(const GetVersionRequest& request, bool withMask) {
    return APICall<GetVersionResult>("/Version/GetVersion", Json::Write(request), "POST", withMask);
}

TaskOf<AddUserToVirtualGroupResult> AddUserToVirtualGroup(const AddUserToVirtualGroupRequest& request, bool withMask) {
    return APICall<AddUserToVirtualGroupResult>("/VirtualGroup/AddUserToVirtualGroup", Json::Write(request), "POST",
                                                withMask);
}

TaskOf<ActivityUserCreateResult> ActivityUserCreate(const ActivityUserCreateRequest& request, bool withMask) {
    return APICall<ActivityUserCreateResult>("/VirtualGroup/ActivityUserCreate", Json::Write(request), "POST",
                                             withMask);
}

// Also a lookup sent as a POST for the sake of its body; the method alone does not tell whether a
// call changes anything.
TaskOf<GetVirtualGroupDetailsResult> GetVirtualGroupDetails(const GetVirtualGroupDetailsRequest& request,
                                                            bool withMask) {
    return APICall<GetVirtualGroupDetailsResult>("/VirtualGroup/GetVirtualGroupDetails", Json::Write(request), "POST",
                                                 withMask);
}

// Event scores go out as a POST to the virtual group controller, apart from the PUT that
// `UpdateUserScore` uses for ordinary scores.
TaskOf<UpdateEventUserScoreResult> UpdateEventUserScore(const UpdateEventUserScoreRequest& request, bool withMask) {
    return APICall<UpdateEventUserScoreResult>("/VirtualGroup/UpdateEventUserScore", Json::Write(request), "POST",
                                               withMask);
}

TaskOf<GetConstantResult> GetConstant(bool withMask) {
    return APICall<GetConstantResult>("/Constants/GetConstant", "", "GET", withMask);
}

} // namespace ZubZorphAPI
