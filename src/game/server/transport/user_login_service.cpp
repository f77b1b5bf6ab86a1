/*
 * Turns a device identity or a social account into a session with the game server and keeps that
 * session. A login, an account creation or a link first passes `RequireAccount`, so later steps
 * can rely on an account and a token being there. Logins and new accounts then go through
 * `StartSession`, which stores the answer and token, aligns the commit count and finally brings
 * the local link records into line with the server's list. The sync mode tells observers how the
 * last exchange stands.
 */
#include "game/server/transport/user_login_service.h"

#include "engine/platform/config.h"
#include "engine/platform/preferences.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/user_currency_service.h"
#include "game/server/transport/api_constants.h"
#include "game/server/transport/apple_login.h"
#include "game/server/transport/zub_zorph_api.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

namespace {

// A social account with no stored record counts as not linked.
bool IsLinked(UserRelationType type) {
    const auto record = LocalData::SocialLogin(type);
    return record && record->isLinked;
}

void StoreAsLinked(const UserRelationInfo& relation) {
    // An existing record keeps its own `userID`; the id from the relation is used only when there
    // is no record yet.
    auto record = LocalData::SocialLogin(relation.relatedAccountType)
                      .value_or(SocialLoginData{.userID = relation.relatedAccountId});
    record.isLinked = true;
    LocalData::SetSocialLogin(relation.relatedAccountType, record);
}

/// An answer without an account or a token cannot become a session, whatever its status said.
TaskOf<LoginResult> RequireAccount(TaskOf<LoginResult> call) {
    LoginResult result = co_await call;
    // Callers check only `Success()` before they read `accountInfo`, so an incomplete answer has
    // to be turned into a failure here.
    if (result.Success() && (!result.accountInfo || result.entityToken.empty())) {
        result.error = Error{};
    }
    co_return result;
}

template <class Request>
TaskOf<Request> RequestFor(std::optional<LoginData> loginData) {
    // The stored user id is awaited only when the caller gave no login data.
    const LoginData identity = loginData ? *loginData : LocalData::LoginDataFor(co_await LocalData::UserId());
    Request request;
    request.userId = identity.userId;
    request.userPassword = identity.userPassword;
    request.secretKey = Config::Get("server.clientKey");
    co_return request;
}

// Takes any request type that has these three members, so creating, linking and looking up an
// account name the social account in the same way.
void Name(auto& request, const SocialIdentity& social) {
    request.relatedAccountType = social.type;
    request.relatedAccountId = social.accountId;
    request.relatedAccountKey = social.key;
}

int GetAvatarID() {
    // The random pick is stored at once, so a retried account creation sends the same avatar
    // again.
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::selectedAvatar)) {
        QZPlayerPrefs::SetInt(PlayerprefKeys::selectedAvatar,
                              ZubZorphServices::AvatarService().RandomAvailableUserAvatarID());
    }
    return QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar);
}

} // namespace

void UserLoginService::Initialize() {
    AppleLogin()->CheckCredentialState();
}

bool UserLoginService::IsFacebookLinked() const {
    return IsLinked(UserRelationType::Facebook);
}

bool UserLoginService::IsAppleLinked() const {
    return IsLinked(UserRelationType::Apple);
}

bool UserLoginService::IsReadyToShowFacebookInfo() const {
    // The mere presence of the key counts as shown, whatever value it holds.
    return !QZPlayerPrefs::HasKey(PlayerprefKeys::facebookLoginInfoShowed) &&
           QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel) >= Constants::FACEBOOK_LOGIN_INFO_LEVEL;
}

void UserLoginService::MarkFacebookInfoShown() {
    if (!QZPlayerPrefs::GetBool(PlayerprefKeys::facebookLoginInfoShowed)) {
        QZPlayerPrefs::SetBool(PlayerprefKeys::facebookLoginInfoShowed, true);
    }
}

Ref<AppleLogin> UserLoginService::AppleLogin() {
    if (!appleLogin) {
        // The hub must exist by the time of the first call, since the object is added to its node.
        appleLogin = ZubZorphServices::Instance()->node->Add<ZubZorphAPI::AppleLogin>();
    }
    return appleLogin;
}

TaskOf<LoginResult> UserLoginService::TryLogin(std::optional<LoginData> loginData) {
    ChangeSyncMode(SyncMode::Waiting);
    co_return co_await RequireAccount(ZubZorphAPI::UserLogin(co_await RequestFor<UserLoginRequest>(loginData)));
}

// Ends in one of three ways: `Fail` on an error, `Success` once the answer is adopted, or still
// `Waiting` when the save has gone back and the caller must decide.
TaskOf<LoginResult> UserLoginService::UserLogin(std::optional<LoginData> loginData) {
    const LoginResult result = co_await TryLogin(loginData);
    if (!result.Success()) {
        ChangeSyncMode(SyncMode::Fail);
    } else if (!HasSaveGoneBack(result, loginData)) {
        ParseLoginResult(result);
    }
    co_return result;
}

bool UserLoginService::HasSaveGoneBack(const LoginResult& result, const std::optional<LoginData>& loginData) {
    // With a commit count of 9, an answer holding 12 means the save has gone back, and one holding
    // 9 does not. A missing count reads as 0. Given login data, the answer concerns another
    // identity's sign-in, so the counts are not compared.
    return result.Success() && !loginData && result.saveCount.value_or(0) > Preferences::CommitCount();
}

TaskOf<LoginResult> UserLoginService::CreateAccount(bool forceCreateAccount, std::optional<LoginData> loginData,
                                                    std::optional<SocialIdentity> social) {
    loginMethod = UserLoginMethod::CreateAccount;
    // With a social account the mode is not set to `Waiting` here, but `Settle` still runs at the
    // end.
    if (!social) {
        ChangeSyncMode(SyncMode::Waiting);
    }
    auto request = co_await RequestFor<CreateAccountRequest>(loginData);
    request.nickName = LocalData::NickName();
    request.avatarId = GetAvatarID();
    request.countryCode = LocalData::CountryCode();
    request.language = LocalData::Language();
    request.email = "empty";
    request.forceCreateAccount = forceCreateAccount;
    if (social) {
        Name(request, *social);
    }

    const LoginResult result = co_await RequireAccount(ZubZorphAPI::CreateAccount(request));
    if (result.Success()) {
        // Unlike `ParseLoginResult`, this leaves the cached team country code alone.
        StartSession(result);
    }
    Settle(result.Success());
    co_return result;
}

// `accountInfo` is read unchecked, so pass only answers that came through `RequireAccount`.
void UserLoginService::ParseLoginResult(const LoginResult& result) {
    StartSession(result);
    LocalData::TryToOverrideCachedTeamCountryCode(result.accountInfo->teamCountryCode);
    ChangeSyncMode(SyncMode::Success);
}

void UserLoginService::StartSession(const LoginResult& result) {
    // Stored before the calls below, so whatever they reach already sees the new session.
    loginResult = result;
    ZubZorphServices::UserCurrencyService().NoteServersGold();
    QZPlayerPrefs::SetString(PlayerprefKeys::token, result.entityToken);
    QZPlayerPrefs::SetBool(PlayerprefKeys::zubZorphAPILogin, true);
    // The save is now in step with the account's copy, or is about to take it.
    Preferences::CountCommits(result.saveCount.value_or(0));
    // After the token is stored, since this may call the server to unlink a revoked account.
    ParseUserRelations(result.userRelation);
}

void UserLoginService::ParseUserRelations(const std::vector<UserRelationInfo>& relations) {
    // Walks the known types rather than the server's list, so that a link the server no longer
    // reports is noticed and cleared locally.
    for (const UserRelationType type : {UserRelationType::Facebook, UserRelationType::Apple}) {
        const auto relation = std::ranges::find(relations, type, &UserRelationInfo::relatedAccountType);
        if (relation == relations.end()) {
            if (IsLinked(type)) {
                LocalData::UpdateUserRelationState(type, false);
            }
        } else if (type == UserRelationType::Facebook) {
            StoreAsLinked(*relation);
        } else if (AppleLogin()->IsKnownAsRevoked()) {
            AppleLogin()->LogoutAsync();
        } else {
            StoreAsLinked(*relation);
            if (!AppleLogin()->CachedCredentialState()) {
                AppleLogin()->CheckCredentialState();
            }
        }
    }
}

TaskOf<LoginResult> UserLoginService::AddUserRelation(SocialIdentity social, bool forceCreateAccount) {
    AddUserRelationRequest request{.userId = co_await LocalData::UserId(), .forceCreateAccount = forceCreateAccount};
    Name(request, social);
    const LoginResult result = co_await RequireAccount(ZubZorphAPI::AddUserRelation(request));
    if (result.Success()) {
        // Replaces the held answer without `StartSession`, so the stored token and the commit
        // count stay as they were.
        loginResult = result;
        ParseUserRelations(result.userRelation);
    }
    Settle(result.Success());
    co_return result;
}

TaskOf<RemoveUserRelationResult> UserLoginService::RemoveUserRelation(UserRelationType type, std::string accountId) {
    const std::string userId = co_await LocalData::UserId();
    const auto result = co_await ZubZorphAPI::RemoveUserRelation(
        {.userId = userId, .relatedAccountType = type, .relatedAccountId = accountId});
    // The local record goes only after the server has agreed; on a failure the account still shows
    // as linked.
    if (result.Success()) {
        LocalData::SetSocialLogin(type, std::nullopt);
    }
    Settle(result.Success());
    co_return result;
}

TaskOf<UserAccountControlResult> UserLoginService::UserAccountControl(SocialIdentity social) {
    UserAccountControlRequest request;
    Name(request, social);
    // The local request may end with this function, because the API call writes it to JSON before
    // returning its task.
    return Exchange(ZubZorphAPI::UserAccountControl(request));
}

} // namespace ZubZorphAPI
