/*
 * Signs the player in and then brings the device's data in line with the account that answered.
 * `Login` picks one of three routes: a returning player, a one-time check for an account that
 * already exists, or a guest who must first reach a certain level. The returning and guest routes
 * end a success in `OnAuthenticationCompleted`, which branches on the login method held by the
 * user login service. Where the server's copy is to replace the local one, the result goes to
 * `Restart` instead, after a wait on the shared flag `readyToRestartGame`.
 */
#include "game/economy/lives/life_system.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/account_info_service.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/game_data_service.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_currency_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/services/user_inventory_service.h"
#include "game/server/services/user_score_service.h"
#include "game/server/services/user_value_service.h"
#include "game/server/transport/api_constants.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/user_login_service.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/startup/save_notice/save_notice.h"

using namespace ZubZorphAPI::Models;
using ZubZorphAPI::LoginData;
using ZubZorphAPI::UserLoginMethod;

namespace {

/// What earlier versions of the game kept of their sign-in.
constexpr const char* OLD_LOGIN_KEYS[] = {PlayerprefKeys::playFabGuestLogin, PlayerprefKeys::cachedCustomID,
                                          PlayerprefKeys::facebookCachedTokenString};

// Sets apart the one failure that the login routes answer by creating an account. Other failures
// go back to the caller as they are.
bool IsAccountUnknown(const LoginResult& result) {
    return ErrorCodes::IsReasonOf(result.error, ErrorCodes::USER_NOT_FOUND);
}

// Any one of the three traces is enough. A true answer takes `Login` past both the pre-login check
// and the guest's wait for a level.
bool HasSignedInBefore() {
    return QZPlayerPrefs::GetBool(PlayerprefKeys::zubZorphAPILogin) ||
           QZPlayerPrefs::HasKey(PlayerprefKeys::facebookCachedTokenString) ||
           LocalData::SocialLogin(UserRelationType::Facebook);
}

// Creates an account for a player whose old one the server no longer knows, and links the stored
// Facebook login if there is one. The new user ID is stored only on success, so a failed attempt
// leaves the device as it was.
TaskOf<LoginResult> ReplaceLostAccount() {
    const LoginData identity = LocalData::LoginInfoForNewAccount();
    std::optional<ZubZorphAPI::SocialIdentity> social;
    if (const auto facebook = LocalData::SocialLogin(UserRelationType::Facebook)) {
        social = {UserRelationType::Facebook, facebook->userID, facebook->token};
    }
    const LoginResult result = co_await ZubZorphServices::UserLoginService().CreateAccount(false, identity, social);
    if (result.Success()) {
        // One of these keys is also read by `HasSignedInBefore`. If it were deleted before the
        // account existed, a failure here could make a returning player look like a new one.
        std::ranges::for_each(OLD_LOGIN_KEYS, QZPlayerPrefs::DeleteKey);
        QZPlayerPrefs::SetString(PlayerprefKeys::userID, identity.userId);
    }
    co_return result;
}

void UploadCachedData(bool checkLoginResult) {
    ZubZorphServices::UserCurrencyService().UpdateUserCurrencies();
    ZubZorphServices::UserScoreService().UpdateUserScore();
    ZubZorphServices::UserDataService().UpdateUserData(checkLoginResult, false);
}

// Works from the team ID alone. With no team the cache is cleared, and with the same ID it stays
// untouched, even if the name or avatar differs. With a cached team 7 and an account in team 9, or
// with nothing cached, a stand-by entry is built that lists this player as its only member.
void VerifyCachedTeamDetailInfo(const AccountInfo& account) {
    const auto cached = LocalData::CachedTeamDetailInfo();
    if (!account.teamId) {
        LocalData::SetCachedTeamDetailInfo(std::nullopt);
    } else if (!cached || cached->teamId != *account.teamId) {
        const UserPreviewInfo player{.userId = account.userId,
                                     .nickName = account.nickName,
                                     .receiveMessage = account.receiveMessage,
                                     .attendDate = account.attendDate.value_or(DateTime())};
        LocalData::SetCachedTeamDetailInfo(TeamDetailInfo{.teamId = *account.teamId,
                                                          .teamName = account.teamName,
                                                          .teamAvatar = account.teamAvatar.value_or(0),
                                                          .users = {player}});
    }
}

} // namespace

// Passes no login data, so `HasSignedInBefore` decides the route. The result is dropped here.
void ZubZorphServices::LoginInBackground() {
    Login(UserLoginMethod::LoginToCurrentAccount, std::nullopt);
}

TaskOf<LoginResult> ZubZorphServices::Login(UserLoginMethod loginMethod, std::optional<LoginData> loginData) {
    if (UserLoginService().IsWaiting()) {
        QZDebugger::LogError("ERROR: REPEATEDLY LOGIN REQUEST!");
        co_return Failed<LoginResult>(400, ZubZorphAPI::Constants::REPEATEDLY_REQUEST_ERROR);
    }
    // Only the guest's wait for a level gets this token. The requests on the other routes run
    // without it.
    const CancellationToken cancellation = loginCancellationTokenSource.Renew();
    // Explicit login data leads to the returning route even on a device with no trace of a
    // sign-in.
    if (loginData || HasSignedInBefore()) {
        co_return co_await LoginAsReturningPlayer(loginMethod, loginData);
    }
    // Only the answer that no account exists lets a new player go on to the guest route. Success
    // ends here because a restart was asked for, and any other failure ends here so that no second
    // account is created while the first may exist.
    if (!QZPlayerPrefs::GetBool(PlayerprefKeys::preLoginCheck)) {
        if (const LoginResult result = co_await PreLoginCheck(); !IsAccountUnknown(result)) {
            co_return result;
        }
    }
    co_return co_await LoginAsGuest(loginMethod, cancellation);
}

TaskOf<LoginResult> ZubZorphServices::LoginAsReturningPlayer(UserLoginMethod loginMethod,
                                                             std::optional<LoginData> loginData) {
    // With neither a stored ID nor login data there is nothing to sign in with. Facebook is asked
    // for a new login, but its outcome is not awaited, so this attempt fails at once.
    if ((co_await LocalData::UserId()).empty() && !loginData) {
        FacebookLoginWithReadPermissions();
        co_return Failed<LoginResult>(0, "Facebook token expired...");
    }
    UserLoginService().loginMethod = loginMethod;
    LoginResult result = co_await UserLoginService().UserLogin(loginData);
    // This must come before the success branch. Otherwise the stored user ID could be changed and
    // the local save uploaded for an answer that is not to be adopted.
    if (ZubZorphAPI::UserLoginService::HasSaveGoneBack(result, loginData)) {
        co_return co_await TakeTheAccountsCopy(result);
    }
    if (result.Success() && loginData) {
        QZPlayerPrefs::SetString(PlayerprefKeys::userID, loginData->userId);
    } else if (IsAccountUnknown(result)) {
        // The new result replaces the failed one, so the steps below treat a created account like
        // any other successful login.
        result = co_await ReplaceLostAccount();
    }

    if (result.Success()) {
        OnAuthenticationCompleted();
    } else if (UserLoginService().loginMethod == UserLoginMethod::LoginToOtherAccount) {
        // Otherwise linking an account later would be taken for a switch, and overwrite the player's progress.
        UserLoginService().loginMethod = UserLoginMethod::LoginToCurrentAccount;
    }
    co_return result;
}

TaskOf<LoginResult> ZubZorphServices::LoginAsGuest(UserLoginMethod loginMethod, CancellationToken cancellation) {
    // The level is read afresh from the preferences at each check, so a level submitted during the
    // wait can release it.
    co_await WaitUntil(
        [] {
            return QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel) >=
                   ZubZorphAPI::Constants::AUTO_LOGIN_LEVEL;
        },
        cancellation);
    UserLoginService().loginMethod = loginMethod;
    LoginResult result = co_await UserLoginService().UserLogin(std::nullopt);
    if (ZubZorphAPI::UserLoginService::HasSaveGoneBack(result, std::nullopt)) {
        co_return co_await TakeTheAccountsCopy(result);
    }
    // Signing in is tried first, and an account is created only when the server knows none for
    // this player.
    if (IsAccountUnknown(result)) {
        result = co_await UserLoginService().CreateAccount(true);
    }
    if (result.Success()) {
        OnAuthenticationCompleted();
    }
    co_return result;
}

// Looks for an existing account before a new player is treated as a guest. Success leads to a
// restart with the account's data, and a failure puts the sync mode on `Fail`.
TaskOf<LoginResult> ZubZorphServices::PreLoginCheck() {
    const LoginResult result = co_await UserLoginService().TryLogin(std::nullopt);
    if (result.Success()) {
        co_await WaitForTheMomentToRestart(result);
        EventLogger::LogRestartedWithPreLogin();
        Restart(result);
    } else {
        UserLoginService().ChangeSyncMode(SyncMode::Fail);
    }
    // Only a definite answer is remembered. After a failure of another kind, such as a lost
    // connection, the flag stays unset and the next login checks again.
    if (result.Success() || IsAccountUnknown(result)) {
        QZPlayerPrefs::SetBool(PlayerprefKeys::preLoginCheck, true);
    }
    co_return result;
}

// Passes by `OnAuthenticationCompleted`, and with it `UploadCachedData`, so the older local save
// is not sent over the newer copy.
TaskOf<LoginResult> ZubZorphServices::TakeTheAccountsCopy(LoginResult result) {
    // Nothing is sent meanwhile: the answer is not adopted, so no session exists, and a sign-in is still under way.
    Log::Notice("The saved game has lost commits that the server's copy holds. The game takes the server's copy.");
    SaveNotice::TellOfSaveThatWentBack();
    co_await WaitForTheMomentToRestart(result);
    Restart(result);
    co_return result;
}

// Sets the clock, raises the flag and sleeps until the flag is lowered again, so whoever lowers it
// picks the moment. The result is taken by value because a reference might not outlive the
// suspension.
Task ZubZorphServices::WaitForTheMomentToRestart(LoginResult result) {
    TimeService().SetSystemTime(result.systemTime, result.requestDate);
    readyToRestartGame = true;
    co_await WaitWhile([this] { return readyToRestartGame; });
}

// Needs a stored login result that carries account info, as both are dereferenced unchecked. Call
// it only after a success that is to be adopted.
void ZubZorphServices::OnAuthenticationCompleted() {
    const LoginResult login = *UserLoginService().loginResult;
    TimeService().SetSystemTime(login.systemTime, login.requestDate);

    switch (UserLoginService().loginMethod) {
    case UserLoginMethod::CreateAccount:
        UploadCachedData(false);
        break;
    case UserLoginMethod::LoginToOtherAccount:
        // On a switch of accounts `UploadCachedData` is left out, unlike for a new or current
        // account, so that the device's cached data does not land in the account just entered.
        if (const auto& offers = SpecialOfferSystem::Instance()) {
            offers->ResetSystem();
        }
        TeamService().ResetCachedData(false);
        break;
    case UserLoginMethod::LoginToCurrentAccount:
        AccountInfoService().CheckNickName();
        AccountInfoService().CheckPushToken();
        AvatarService().CheckIfClaimedAndSelectedAvatarInfosSynced();
        UploadCachedData(true);
        UserValueService().CheckZudOrivExpireDate();
        break;
    case UserLoginMethod::None:
        break;
    }

    UserInventoryService().ParseInventoryItems(login.userInventory);
    GameDataService().GetGameData();
    VerifyCachedTeamDetailInfo(*login.accountInfo);
    LifeSystem::Instance()->SyncUserLifeInfos();
}
