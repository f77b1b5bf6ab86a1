/*
 * Links and unlinks social accounts, and moves the game over to another account's data, either in
 * the running scene or by a restart. A social sign-in leads to UseSocialAccount, which signs in to
 * the identity's owner, links it to the present account or creates an account;
 * OnUserRelationOperationCompleted then switches if needed, hides the mask and reports. The login
 * service's loginMethod is the shared state that tells a switch from a plain link, so both
 * SwitchToOtherAccount and Restart set it back to LoginToCurrentAccount. Restart goes further: it
 * destroys the managers and loads the loading scene anew.
 */
#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/strings.h"
#include "engine/scene/scene.h"
#include "engine/services/social_sign_in.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/event_face/events.h"
#include "game/event_face/season.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/account_info_service.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_currency_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/services/user_score_service.h"
#include "game/server/services/user_value_service.h"
#include "game/server/transport/apple_login.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/user_login_service.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/tracking/event_tracking_service.h"
#include "game/shop/store/store_controller.h"
#include "game/social/leaderboards/leaderboard_controller.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/loading/loading_scene.h"
#include "game/startup/time_controller.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/panels/connection_mask.h"

using namespace ZubZorphAPI::Models;
using ZubZorphAPI::UserLoginMethod;

namespace {

// Looked for anywhere within the error text of a failed Facebook sign-in. The wording must match
// what the sign-in reports, or the player gets the general warning.
constexpr std::string_view CONNECTION_ERRORS[] = {"Cannot resolve destination host",
                                                  "Cannot connect to destination host", "CONNECTION_FAILURE"};

// Looked up at each call, not kept, because the UI belongs to the GameManager. Both the manager
// and its gameUIController must exist.
Ref<ConnectionMask> Mask() {
    return GameManager::Instance()->gameUIController->connectionMask;
}

void WarnOf(const std::optional<Error>& error) {
    const bool isOffline = ErrorCodes::IsReasonOf(error, ErrorCodes::NO_INTERNET_CONNECTION);
    WarningMessageText::Warning(Phrases::Get(isOffline ? "CheckYourConnection" : "Warning/Unknown"));
}

// The task is a parameter by value, so it lives in this coroutine's frame after FacebookLogout or
// AppleLogout, which are plain functions, has returned. The mask comes down on success and failure
// alike.
Task Unlink(TaskOf<RemoveUserRelationResult> call) {
    Mask()->SetState(true);
    if (!(co_await call).Success()) {
        WarnOf(std::nullopt);
    }
    Mask()->SetState(false);
}

// Needs a login that carries accountInfo, which is dereferenced unchecked. The flag is true when
// the scene plays on after a switch, and false in a restart, where the managers are about to be
// destroyed.
void OverrideLocalState(const LoginResult login, bool modifyRuntimeScripts) {
    ZubZorphServices::AccountInfoService().OverrideAccountInfo(*login.accountInfo);
    ZubZorphServices::UserScoreService().OverrideUserScores(login.userScore, modifyRuntimeScripts);
    ZubZorphServices::UserDataService().OverrideUserData(login.userData, modifyRuntimeScripts);
    ZubZorphServices::UserCurrencyService().OverrideUserCurrencies(login.userCurrency);
    ZubZorphServices::UserValueService().OverrideUserValues();
}

Task LoadLoadingScene() {
    const auto load = SceneLoader::LoadAsync(LoadingManager::LOADING_SCENE);
    // The lambda holds its own copy of the load handle for as long as the wait polls it.
    co_await WaitUntil([load] { return load->IsDone(); });
}

// Judged by the root, so whatever lies beneath a kept root stays too. Restart still needs all
// three after the destruction: it runs on ZubZorphServices, initializes the StoreController and
// hides the LoadingManager's panel.
bool SurvivesRestart(const Node& root) {
    return root.Get<ZubZorphServices>() || root.Get<StoreController>() || root.Get<LoadingManager>();
}

// Disables the managers that do not survive, lets a frame pass, and then destroys their roots in
// reverse of the order found: roots A, B, C go as C, B, A. The destruction takes whole roots, not
// just the manager components.
Task DestroyManagers() {
    auto managers = Scene::FindAll<SingletonBase>();
    std::erase_if(managers, [](const Ref<SingletonBase>& manager) { return SurvivesRestart(*manager->node->Root()); });
    std::vector<Ref<Node>> roots;
    for (const auto& manager : managers) {
        roots.push_back(manager->node->Root());
        manager->SetEnabled(false);
    }
    co_await NextFrame();

    // Every instance stays set until all are destroyed, for the sake of the hooks that run meanwhile.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        DestroyImmediate(*root);
    }
}

} // namespace

Task ZubZorphServices::FacebookLoginWithReadPermissions() {
    FacebookSignIn& facebook = Service<FacebookSignIn>();
    Log::Info("Login: {}", facebook.IsLoggedIn() ? "True" : "False");
    // Signing out first makes LogIn begin without a session, even if one was still open.
    facebook.LogOut();
    const SocialSignInResult answer = co_await facebook.LogIn({"public_profile", "email", "user_friends"});

    if (!answer.Succeeded()) {
        Log::Error("{}", answer.error);
        const bool isOffline = std::ranges::any_of(
            CONNECTION_ERRORS, [&](std::string_view text) { return Strings::Contains(answer.error, text); });
        // An error with "Cannot resolve destination host" in it becomes 503 with
        // NO_INTERNET_CONNECTION, for which WarnOf picks "CheckYourConnection". The completion is
        // not awaited, so this task does not wait for a switch of account.
        OnUserRelationOperationCompleted(
            UserRelationType::Facebook,
            Failed<LoginResult>(isOffline ? 503 : 0, isOffline ? ErrorCodes::NO_INTERNET_CONNECTION : ""));
    } else if (Mask()->IsActive()) {
        // Reached only while the mask is still up. If it was hidden during the sign-in, the
        // successful answer is dropped and no account is touched.
        OnUserRelationOperationCompleted(
            UserRelationType::Facebook,
            co_await UseSocialAccount(UserRelationType::Facebook, answer.userId, answer.token));
    }
}

Task ZubZorphServices::AppleLogin() {
    if (!co_await UserLoginService().AppleLogin()->Login()) {
        OnUserRelationOperationCompleted(UserRelationType::Apple, Failed<LoginResult>());
    } else if (Mask()->IsActive()) {
        // Apple's identity comes from the stored record, not from an answer as with Facebook, so a
        // successful Login must have left that record. It is copied before the wait below.
        const auto account = *LocalData::SocialLogin(UserRelationType::Apple);
        OnUserRelationOperationCompleted(
            UserRelationType::Apple, co_await UseSocialAccount(UserRelationType::Apple, account.userID, account.token));
    }
}

Task ZubZorphServices::FacebookLogout() {
    // Without a stored record the request still goes out, with the user id of a default
    // SocialLoginData.
    const auto account = LocalData::SocialLogin(UserRelationType::Facebook).value_or(ZubZorphAPI::SocialLoginData());
    return Unlink(UserLoginService().RemoveUserRelation(UserRelationType::Facebook, account.userID));
}

Task ZubZorphServices::AppleLogout() {
    return Unlink(UserLoginService().AppleLogin()->LogoutAsync());
}

// Takes one of three roads. An identity that has an owner leads to a login as that owner;
// otherwise a set zubZorphAPILogin flag links it to the present account, and an unset one creates
// an account with the identity attached.
TaskOf<LoginResult> ZubZorphServices::UseSocialAccount(UserRelationType type, std::string accountId,
                                                       std::string token) {
    const ZubZorphAPI::SocialIdentity social{type, accountId, token};
    if (const auto owner = co_await UserLoginService().UserAccountControl(social); owner.Success()) {
        // An Apple identity that already belongs to the present user gives a plain failure, so no
        // login and no switch follow.
        if (type == UserRelationType::Apple && owner.userName == UserID()) {
            co_return Failed<LoginResult>();
        }
        co_return co_await Login(UserLoginMethod::LoginToOtherAccount, LocalData::LoginDataFor(owner.userName));
    }
    if (QZPlayerPrefs::GetBool(PlayerprefKeys::zubZorphAPILogin)) {
        co_return co_await UserLoginService().AddUserRelation(social, false);
    }
    const LoginResult created = co_await UserLoginService().CreateAccount(false, std::nullopt, social);
    if (created.Success()) {
        OnAuthenticationCompleted();
    }
    co_return created;
}

// A loginMethod of LoginToOtherAccount shows that the success came from a login as the owner, not
// from a link. The switch is awaited before the mask is hidden, so the player does not act on
// half-replaced data.
Task ZubZorphServices::OnUserRelationOperationCompleted(UserRelationType type, LoginResult result) {
    if (result.Success() && UserLoginService().loginMethod == UserLoginMethod::LoginToOtherAccount) {
        co_await SwitchToOtherAccount();
    }
    Mask()->SetState(false);
    if (!result.Success()) {
        WarnOf(result.error);
    } else if (type == UserRelationType::Facebook) {
        EventLogger::LogFacebookLogin();
    } else {
        EventLogger::LogAppleLogin();
    }
}

Task ZubZorphServices::SwitchToOtherAccount() {
    UserDataController::Instance()->ResetSessionData();
    EventTrackingService::Initialize();
    // The old environment's id has to be taken before the local state is overridden, since
    // RebuildScenery needs it afterwards.
    const std::string oldEnvironmentId = InGameEvents::Season::ForgetScenery();

    // Copied from the login service, which must hold a result by now.
    const LoginResult login = *UserLoginService().loginResult;
    TimeService().SetSystemTime(login.systemTime, login.requestDate);
    OverrideLocalState(login, true);
    co_await InGameEvents::Season::RebuildScenery(oldEnvironmentId);

    LevelManager::Instance()->anyLevelEntered = false;
    // Left at LoginToOtherAccount, the next successful link would be taken for a switch as well.
    UserLoginService().loginMethod = UserLoginMethod::LoginToCurrentAccount;
    if (const auto menu = GameManager::Instance()->menuController) {
        menu->RestartMenuScene();
    }
    LeaderboardController::Instance()->ResetLeaderboardPanel();
}

Task ZubZorphServices::Restart(LoginResult preLoginResult) {
    EventLogger::LogRestartGame();
    // Copied before SignalManager::Reset and raised from the copy once the new loading scene is
    // up.
    const Signal<> onRestart = CommonSignals::OnRestart;
    CommonSignals::SetInputState(false);
    UserDataController::Instance()->ResetSessionData();
    Signals::SignalManager::Reset();
    CommandManager::Unmute();
    CommandManager::Stop();
    Tween::KillAll();
    if (const auto menu = GameManager::Instance()->menuController) {
        menu->menuUIController->ResetStorePanel(true);
    }

    UserLoginService().loginMethod = UserLoginMethod::LoginToOtherAccount;
    // The server's copy takes the place of the save's, which may be an older copy of the same save, or a new player's
    // purse where the save was lost; the save's gold counts only as far as the server does not hold it.
    const int gold = ZubZorphAPI::UserCurrencyService::GoldOnTakingTheServersCopy(preLoginResult);
    // The gold is worked out above, before this call and OverrideLocalState put the server's data
    // in place of the save's.
    UserLoginService().ParseLoginResult(preLoginResult);
    OverrideLocalState(preLoginResult, false);
    const Ref<CurrencySystem> wallet = CurrencySystem::Instance();
    // Without a wallet there is nothing to compare, so the server's gold stands. If the result is
    // 120 and the wallet holds 100 after the override, the count is set to 120 and
    // UpdateUserCurrencies is called at the end.
    const bool isServersGold = !wallet || gold == wallet->GetGoldCount();
    if (!isServersGold) {
        GameEconomy::Instance()->SetItemCount(Gifts::ConsumableItemType::Gold,
                                              Gifts::ConsumableItemAmountType::CountBased, gold,
                                              CurrencyChangeSource::LoginResult);
    }

    // A restart that begins in the loading scene needs no cover. From another scene, the loading
    // scene is loaded twice: first as a cover with executeOperations off, then for real once the
    // managers are gone.
    const bool coversScreen = SceneLoader::ActiveName() != LoadingManager::LOADING_SCENE;
    if (coversScreen) {
        LoadingScene::executeOperations = false;
        co_await LoadingManager::Instance()->SetActiveLoadingPanel(true);
        co_await LoadLoadingScene();
    }
    InGameEvents::Season::ReleaseSceneryOnRestart();
    co_await NextFrame();
    co_await DestroyManagers();
    // Has to be set before the load below, because the cover may have turned it off.
    LoadingScene::executeOperations = true;
    co_await LoadLoadingScene();

    onRestart();
    InGameEvents::Events::ResyncTimersToServer();
    StoreController::Instance()->Initialize(true);
    OnAuthenticationCompleted();
    UserLoginService().loginMethod = UserLoginMethod::LoginToCurrentAccount;
    // Waits until the managers are rebuilt and loginMethod is back to normal; when the server's
    // gold was kept, there is nothing to update.
    if (!isServersGold) {
        UserCurrencyService().UpdateUserCurrencies();
    }
    if (coversScreen) {
        co_await LoadingManager::Instance()->SetActiveLoadingPanel(false);
    }
}
