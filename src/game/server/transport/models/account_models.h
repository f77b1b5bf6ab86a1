/*
 * Declares the account messages exchanged with the game server: sign-in, account creation, social
 * bindings, profile edits, team details and user specs. Requests derive from
 * `ZubZorphRequestCommon` and answers from `ZubZorphResultCommon`, while records that travel
 * inside them mostly stand alone. Each struct lists its members to a `Fields` visitor through
 * `Describe`, so a new member must be added there as well to travel. `LoginResult` is the shared
 * core: several answers wrap it in an optional and one derives from it. An optional member keeps
 * "not given" apart from zero or empty text.
 */
#pragma once

#include "game/server/transport/models/currency_models.h"
#include "game/server/transport/models/envelope.h"
#include "game/server/transport/models/score_models.h"
#include "game/server/transport/models/team_models.h"
#include "game/server/transport/models/user_data_models.h"

namespace ZubZorphAPI::Models {

// The numbers are fixed explicitly, so keep them when adding a kind. A value-initialised member is
// 0, which is `Facebook`; where "no social account" must be expressed, the member has to be
// optional.
NAMED_ENUM(UserRelationType, Facebook = 0, Google = 1, Apple = 2);

// All three credentials are optional, so one that was never set differs from one set to empty
// text.
struct UserLoginRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::optional<std::string> userId;
    std::optional<std::string> userPassword;
    std::optional<std::string> secretKey;
};

// Holds the same kind-and-id pair as `UserRelationInfo` under other member names. This one sits in
// `AccountInfo` and `AccountDetail`, the other in the login answers, and neither converts to the
// other implicitly.
struct RelatedAccount {
    void Describe(Fields& fields);

    UserRelationType accountType{};
    std::string relateduserId;
};

// Derives from the result envelope although `LoginResult` also nests it, so a nested copy has
// envelope members of its own, separate from those of the outer answer.
struct AccountInfo : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::string userId;
    std::string nickName;
    // No value differs from team 0, whereas `teamName` is plain text and cannot tell a missing
    // name from an empty one.
    std::optional<int> teamId;
    std::string teamName;
    std::optional<int> teamAvatar;
    std::string teamCountryCode;
    /// When the player joined their current team.
    std::optional<DateTime> attendDate;
    /// None for an account that never had one, and the empty text after it was deleted.
    std::optional<std::string> pushToken;
    /// End of the player's season pass.
    std::optional<DateTime> zudOrivExpireDate;
    std::string dataChange;
    // Optional here but a plain 16-bit number in `AccountDetail`, so copying to that type needs a
    // choice for the unset case.
    std::optional<int> userAvatar;
    std::string countryCode;
    /// Whether the player receives team chat.
    bool receiveMessage = false;
    std::optional<DateTime> accountCreateDate;
    std::optional<DateTime> lastLoginDate;
    std::string email;
    std::string language;
    std::vector<RelatedAccount> relatedAccounts;
};

struct UserRelationInfo {
    void Describe(Fields& fields);

    UserRelationType relatedAccountType{};
    std::string relatedAccountId;
};

// The full picture of a signed-in account. `UserLoginResult`, `CreateAccountResult` and
// `AddUserRelationResult` carry it as an optional, and `UserAccountControlResult` extends it, so a
// member added here reaches four answers. The lists are held by value: copying the struct copies
// them too, so move it where the source is no longer needed.
struct LoginResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    /// The server's time when it answered.
    DateTime systemTime;
    /// The bearer token of the signed-in account; the login service stores it.
    std::string entityToken;
    /// The account.
    std::optional<AccountInfo> accountInfo;
    /// The account's stored scores.
    std::vector<UserScoreInfo> userScore;
    /// The social accounts bound to it.
    std::vector<UserRelationInfo> userRelation;
    /// The account's stored user-data records.
    std::vector<UserData> userData;
    /// Its currency balances.
    std::vector<UserCurrencyInfo> userCurrency;
    /// Its inventory entries.
    std::vector<InventoryInfo> userInventory;
    /// The number of the latest commit of this device's save that the account's copy holds; none from a server that
    /// keeps no such count.
    std::optional<std::int64_t> saveCount;
};

struct CreateAccountRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::optional<std::string> userId;
    std::optional<std::string> userPassword;
    /// The client key, as in `UserLoginRequest`.
    std::optional<std::string> secretKey;
    // Optional, unlike in the relation requests, because an account can be created without a
    // social one; a plain member would then read as `Facebook`.
    std::optional<UserRelationType> relatedAccountType;
    std::optional<std::string> relatedAccountId;
    std::optional<std::string> relatedAccountKey;
    std::optional<std::string> name;
    std::optional<std::string> surname;
    std::optional<std::string> nickName;
    std::optional<std::string> email;
    // A request that leaves this alone holds 0, which cannot be told from a deliberate choice of
    // avatar 0.
    int avatarId = 0;
    std::optional<std::string> countryCode;
    std::optional<std::string> language;
    // Starts false, so a caller has to ask for it explicitly.
    bool forceCreateAccount = false;
};

// Has two envelopes, its own and the one inside `loginResult`. Check that the optional holds a
// value before reading the account. `TryParse` returns nothing, so a caller must be ready to catch
// its exception instead of testing a result.
struct UserLoginResult : ZubZorphResultCommon {
    void Describe(Fields& fields);
    /// Reads the whole text as the login result. Throws `JsonError`.
    void TryParse(std::string_view json);

    std::optional<LoginResult> loginResult;
};

struct CreateAccountResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<LoginResult> loginResult;
};

// `relatedAccountType` has no unset state: a request that fills in just the id and key refers to a
// Facebook account.
struct UserAccountControlRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    UserRelationType relatedAccountType{};
    std::optional<std::string> relatedAccountId;
    std::optional<std::string> relatedAccountKey;
};

// Inherits the login members instead of nesting them, so they are reached directly, without an
// optional to check. Assigning it to a plain `LoginResult` drops `userName`, `password` and
// `success`.
struct UserAccountControlResult : LoginResult {
    void Describe(Fields& fields);

    /// The id of the game account that owns the social account.
    std::string userName;
    std::string password;
    // False until filled in, so a default-constructed answer reads as a failure.
    bool success = false;
};

struct AddUserRelationRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    // The braces give the enum its zero value; without them the member would be indeterminate in a
    // default-initialised request.
    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    UserRelationType relatedAccountType{};
    std::optional<std::string> relatedAccountId;
    std::optional<std::string> relatedAccountKey;
    bool forceCreateAccount = false;
};

struct AddUserRelationResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<LoginResult> loginResult;
};

// Names the binding by kind and id alone; unlike `AddUserRelationRequest` it declares no key for
// the social account.
struct RemoveUserRelationRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    UserRelationType relatedAccountType{};
    std::optional<std::string> relatedAccountId;
};

struct RemoveUserRelationResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

// The profile members are optional so that a caller can tell "not given" from "set to empty text"
// or avatar 0.
struct UpdateAccountInfoRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::optional<std::string> nickName;
    std::optional<std::string> email;
    std::optional<std::string> countryCode;
    std::optional<int> userAvatar;
    std::optional<std::string> language;
};

struct AddUserNotificationPushTokenRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::optional<std::string> token;
};

struct UserTeamInfo {
    void Describe(Fields& fields);

    // Unsigned here but an optional `int` in `AccountInfo`. Comparing the two directly converts a
    // negative `int` to a large unsigned number, so -1 would equal 4294967295.
    std::uint32_t teamId = 0;
    std::string teamName;
    std::string teamDescription;
    // Sixteen bits, as is `teamScore`: the largest value is 65535, and assigning 65536 wraps to 0.
    std::uint16_t memberCount = 0;
    std::uint16_t teamScore = 0;
    int teamAvatar = 0;
    int requiredMinLevel = 0;
    std::vector<UserPreviewInfo> users;
};

struct AccountDetail {
    void Describe(Fields& fields);

    std::string userId;
    std::string name;
    std::string surname;
    std::string nickName;
    std::string email;
    // Narrower than the `int` avatar ids used elsewhere: assigning 70000 would store 4464 (70000 -
    // 65536).
    std::uint16_t avatar = 0;
    std::string countryCode;
    std::string language;
    std::vector<RelatedAccount> relatedAccounts;
    // Not optional, unlike the dates in `AccountInfo`, so a missing date cannot be told from a
    // default `DateTime`.
    DateTime lastLogin;
    DateTime createDate;
    std::optional<UserTeamInfo> teamInfo;
};

struct GetAccountInfoResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<AccountDetail> accountDetail;
};

struct GetAccountInfoRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
};

struct GuestLoginRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::optional<std::string> userId;
    std::optional<std::string> userPassword;
};

struct GuestLoginResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

struct FacebookLoginRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::optional<std::string> userId;
    std::optional<std::string> facebookId;
    std::optional<std::string> facebookToken;
};

struct FacebookLoginResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

struct GetTokenRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::optional<std::string> userId;
    std::optional<std::string> userPassword;
    std::optional<std::string> secret;
    std::optional<std::string> key;
};

// Declares no token member of its own: what it adds to the envelope is the flag alone.
struct GetTokenResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

// A standalone record without the result envelope. It differs from `AccountInfo` in more than the
// password: the dates of creation and last login are not optional here.
struct AccountInfoPwd {
    void Describe(Fields& fields);

    std::string userId;
    Bytes userPassword;
    std::string nickName;
    // Text, where `AccountInfo` holds a `DateTime`. `IsZudOrivRunning` takes this form and treats
    // text it cannot parse as not running.
    std::string zudOrivExpireDate;
    std::optional<int> userAvatar;
    std::string countryCode;
    bool receiveMessage = false;
    DateTime accountCreateDate;
    DateTime lastLoginDate;
};

// Resembles `LoginResult` but has no envelope, server time, inventory or save count, so code that
// needs those cannot take this type.
struct UserLoginResponsePwd {
    void Describe(Fields& fields);

    std::string entityToken;
    std::optional<AccountInfoPwd> account;
    std::vector<UserScoreInfo> userScore;
    std::vector<UserRelationInfo> userRelation;
    std::vector<UserData> userData;
    std::vector<UserCurrencyInfo> userCurrency;
};

struct GetUserSpecRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    // Not the same member name as `specDetailId` in the add, delete and control requests; don't
    // assume that one id serves for both.
    std::uint32_t specId = 0;
};

struct UserSpec {
    void Describe(Fields& fields);

    std::uint32_t userSpecId = 0;
    std::string specName;
    std::string specDetailName;
    std::uint32_t code = 0;
    DateTime addDate;
};

struct GetUserSpecResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<UserSpec> userSpecs;
};

struct AddUserSpecRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::uint32_t specDetailId = 0;
};

struct AddUserSpecResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

struct DeleteUserSpecRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::uint32_t specDetailId = 0;
};

struct DeleteUserSpecResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

// Has the same members as the add and delete requests, so the type of the request is what tells
// the three operations apart.
struct ControlUserSpecRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::uint32_t specDetailId = 0;
};

struct ControlUserSpecResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

} // namespace ZubZorphAPI::Models
