/*
 * Ties the members of the account messages to the names they have in the server's JSON. Requests
 * describe their own fields and then the common request part, while results start with the common
 * result part. Types that only occur inside other messages, such as `AccountDetail` or `UserSpec`,
 * have no common part. The quoted names are a contract with the server: a member may be renamed
 * freely, but its string may not.
 */
#include "game/server/transport/models/account_models.h"

#include "engine/core/json.h"

namespace ZubZorphAPI::Models {

void UserLoginRequest::Describe(Fields& fields) {
    fields("userId", userId);
    fields("userPassword", userPassword);
    fields("secretKey", secretKey);
    ZubZorphRequestCommon::Describe(fields);
}

// The lower-case "u" in `relateduserId` belongs to the key and must stay. `UserRelationInfo` holds
// a similar pair under different keys, so neither type can read the other's data.
void RelatedAccount::Describe(Fields& fields) {
    fields("accountType", accountType);
    fields("relateduserId", relateduserId);
}

// Has the common result part although `LoginResult` nests it, so it can carry an error of its own.
void AccountInfo::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userId", userId);
    fields("nickName", nickName);
    fields("teamId", teamId);
    fields("teamName", teamName);
    fields("teamAvatar", teamAvatar);
    fields("teamCountryCode", teamCountryCode);
    // Dates here go through `DescribeUtc` and not through `fields`; a new date field should do the
    // same to be read like its neighbours.
    DescribeUtc(fields, "attendDate", attendDate);
    fields("pushToken", pushToken);
    DescribeUtc(fields, "zudOrivExpireDate", zudOrivExpireDate);
    fields("dataChange", dataChange);
    fields("userAvatar", userAvatar);
    fields("countryCode", countryCode);
    fields("receiveMessage", receiveMessage);
    DescribeUtc(fields, "accountCreateDate", accountCreateDate);
    DescribeUtc(fields, "lastLoginDate", lastLoginDate);
    fields("email", email);
    fields("language", language);
    fields("relatedAccounts", relatedAccounts);
}

void UserRelationInfo::Describe(Fields& fields) {
    fields("relatedAccountType", relatedAccountType);
    fields("relatedAccountId", relatedAccountId);
}

// Carries the common result part itself, and is also nested in the login, creation and relation
// results. Those have an outer and an inner envelope, so be clear about which of the two is being
// asked for an error.
void LoginResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    DescribeUtc(fields, "systemTime", systemTime);
    fields("entityToken", entityToken);
    fields("accountInfo", accountInfo);
    fields("userScore", userScore);
    fields("userRelation", userRelation);
    fields("userData", userData);
    fields("userCurrency", userCurrency);
    fields("userInventory", userInventory);
    fields("saveCount", saveCount);
}

// Joins three groups in one body: the new account's credentials, the social account to relate it
// to, and the profile. The avatar's key is `avatarId` here but `userAvatar` in
// `UpdateAccountInfoRequest`.
void CreateAccountRequest::Describe(Fields& fields) {
    fields("userId", userId);
    fields("userPassword", userPassword);
    fields("secretKey", secretKey);
    fields("relatedAccountType", relatedAccountType);
    fields("relatedAccountId", relatedAccountId);
    fields("relatedAccountKey", relatedAccountKey);
    fields("name", name);
    fields("surname", surname);
    fields("nickName", nickName);
    fields("email", email);
    fields("avatarId", avatarId);
    fields("countryCode", countryCode);
    fields("language", language);
    fields("forceCreateAccount", forceCreateAccount);
    ZubZorphRequestCommon::Describe(fields);
}

// The session data sits one level down, under `loginResult`. `TryParse` fills that same member
// from a text that holds the inner object alone.
void UserLoginResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("loginResult", loginResult);
}

void CreateAccountResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("loginResult", loginResult);
}

void UserAccountControlRequest::Describe(Fields& fields) {
    fields("relatedAccountType", relatedAccountType);
    fields("relatedAccountId", relatedAccountId);
    fields("relatedAccountKey", relatedAccountKey);
    ZubZorphRequestCommon::Describe(fields);
}

// Extends `LoginResult`, whose own `Describe` already adds the common result part; calling that
// here too would describe those fields twice. The login data therefore lies at the top level and
// not under `loginResult`.
void UserAccountControlResult::Describe(Fields& fields) {
    LoginResult::Describe(fields);
    fields("userName", userName);
    fields("password", password);
    fields("success", success);
}

// Names the account by `userId` and the social one by type, id and key.
// `RemoveUserRelationRequest` has no key and no `forceCreateAccount`.
void AddUserRelationRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("relatedAccountType", relatedAccountType);
    fields("relatedAccountId", relatedAccountId);
    fields("relatedAccountKey", relatedAccountKey);
    fields("forceCreateAccount", forceCreateAccount);
    ZubZorphRequestCommon::Describe(fields);
}

void AddUserRelationResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("loginResult", loginResult);
}

void RemoveUserRelationRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("relatedAccountType", relatedAccountType);
    fields("relatedAccountId", relatedAccountId);
    ZubZorphRequestCommon::Describe(fields);
}

// The `success` member is separate from the `Success()` method, which is what
// `AppleLogin::LogoutAsync` asks.
void RemoveUserRelationResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void UpdateAccountInfoRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("nickName", nickName);
    fields("email", email);
    fields("countryCode", countryCode);
    fields("userAvatar", userAvatar);
    fields("language", language);
    ZubZorphRequestCommon::Describe(fields);
}

// The key is plain `token`, while `AccountInfo` reads the push token as `pushToken`.
void AddUserNotificationPushTokenRequest::Describe(Fields& fields) {
    fields("token", token);
    ZubZorphRequestCommon::Describe(fields);
}

void UserTeamInfo::Describe(Fields& fields) {
    fields("teamId", teamId);
    fields("teamName", teamName);
    fields("teamDescription", teamDescription);
    fields("memberCount", memberCount);
    fields("teamScore", teamScore);
    fields("teamAvatar", teamAvatar);
    fields("requiredMinLevel", requiredMinLevel);
    // Nested objects, each described by its own type, so a change to a member's fields belongs
    // there.
    fields("users", users);
}

// Its dates are `lastLogin` and `createDate`, where `AccountInfo` has `lastLoginDate` and
// `accountCreateDate`. Code moved between the two must keep each type's own keys.
void AccountDetail::Describe(Fields& fields) {
    fields("userId", userId);
    fields("name", name);
    fields("surname", surname);
    fields("nickName", nickName);
    fields("email", email);
    fields("avatar", avatar);
    fields("countryCode", countryCode);
    fields("language", language);
    fields("relatedAccounts", relatedAccounts);
    DescribeUtc(fields, "lastLogin", lastLogin);
    DescribeUtc(fields, "createDate", createDate);
    fields("teamInfo", teamInfo);
}

// The common part belongs to this wrapper and not to the detail, so check the result before using
// `accountDetail`.
void GetAccountInfoResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("accountDetail", accountDetail);
}

void GetAccountInfoRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    ZubZorphRequestCommon::Describe(fields);
}

void GuestLoginRequest::Describe(Fields& fields) {
    fields("userId", userId);
    fields("userPassword", userPassword);
    ZubZorphRequestCommon::Describe(fields);
}

void GuestLoginResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

// Uses keys of its own for the Facebook account instead of the `relatedAccount` names of the
// relation requests.
void FacebookLoginRequest::Describe(Fields& fields) {
    fields("userId", userId);
    fields("facebookId", facebookId);
    fields("facebookToken", facebookToken);
    ZubZorphRequestCommon::Describe(fields);
}

void FacebookLoginResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

// The key is `secret` here, but `secretKey` in the login and account creation requests.
void GetTokenRequest::Describe(Fields& fields) {
    fields("userId", userId);
    fields("userPassword", userPassword);
    fields("secret", secret);
    fields("key", key);
    ZubZorphRequestCommon::Describe(fields);
}

void GetTokenResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void AccountInfoPwd::Describe(Fields& fields) {
    fields("userId", userId);
    fields("userPassword", userPassword);
    fields("nickName", nickName);
    // Described by its declared type, unlike the field of the same name in `AccountInfo`, which
    // goes through `DescribeUtc`.
    fields("zudOrivExpireDate", zudOrivExpireDate);
    fields("userAvatar", userAvatar);
    fields("countryCode", countryCode);
    fields("receiveMessage", receiveMessage);
    DescribeUtc(fields, "accountCreateDate", accountCreateDate);
    DescribeUtc(fields, "lastLoginDate", lastLoginDate);
}

// The account lies under `account` and not `accountInfo`, and there is no common result part. JSON
// made for `LoginResult` would therefore leave the account here unfilled.
void UserLoginResponsePwd::Describe(Fields& fields) {
    fields("entityToken", entityToken);
    fields("account", account);
    fields("userScore", userScore);
    fields("userRelation", userRelation);
    fields("userData", userData);
    fields("userCurrency", userCurrency);
}

// Asks by `specId`, whereas adding, deleting and controlling name a `specDetailId`; the two are
// not interchangeable.
void GetUserSpecRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("specId", specId);
    ZubZorphRequestCommon::Describe(fields);
}

void UserSpec::Describe(Fields& fields) {
    fields("userSpecId", userSpecId);
    fields("specName", specName);
    fields("specDetailName", specDetailName);
    fields("code", code);
    DescribeUtc(fields, "addDate", addDate);
}

// The entries come as a list of `UserSpec`, so the common part is read once for the whole answer
// and not per entry.
void GetUserSpecResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userSpecs", userSpecs);
}

void AddUserSpecRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("specDetailId", specDetailId);
    ZubZorphRequestCommon::Describe(fields);
}

void AddUserSpecResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void DeleteUserSpecRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("specDetailId", specDetailId);
    ZubZorphRequestCommon::Describe(fields);
}

void DeleteUserSpecResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

// Describes the same fields as the add and delete requests, so the body alone does not tell which
// operation is meant.
void ControlUserSpecRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("specDetailId", specDetailId);
    ZubZorphRequestCommon::Describe(fields);
}

void ControlUserSpecResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

// Replaces `loginResult` as a whole and leaves this object's own common part untouched. Despite
// the name it reports no failure by value: `Json::Read` throws `JsonError` on unreadable text,
// which the caller must catch, and the earlier `loginResult` then stays as it was.
void UserLoginResult::TryParse(std::string_view json) {
    loginResult = Json::Read<LoginResult>(json);
}

} // namespace ZubZorphAPI::Models
