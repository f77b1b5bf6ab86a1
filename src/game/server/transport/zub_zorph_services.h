#pragma once

#include "game/foundation/singleton.h"

namespace ZubZorphAPI {

class AccountInfoService;
class AvatarService;
class ConstantsService;
class GameDataService;
class LeaderboardService;
class MessageService;
class PackageService;
class TeamService;
class TeamJourneyService;
class TeamStatsService;
class TimeService;
class UserCurrencyService;
class UserDataService;
class UserFriendService;
class UserInventoryService;
class UserLifeService;
class UserLoginService;
class UserScoreService;
class UserValueService;
class VersionService;
class ZudOrivService;
class ConnectionValidator;
struct LoginData;
enum class UserLoginMethod;

namespace Models {
struct LoginResult;
enum class UserRelationType;
} // namespace Models

} // namespace ZubZorphAPI

/// The one entry point to the game server. It hands out the services, and owns the flows of signing in, linking social
/// accounts and restarting with another account. The services are made on first use and outlive such a restart.
class ZubZorphServices : public Singleton<ZubZorphServices> {
public:
    using LoginResult = ZubZorphAPI::Models::LoginResult;

    static ZubZorphAPI::AccountInfoService& AccountInfoService();
    static ZubZorphAPI::AvatarService& AvatarService();
    static ZubZorphAPI::ConstantsService& ConstantsService();
    static ZubZorphAPI::GameDataService& GameDataService();
    static ZubZorphAPI::LeaderboardService& LeaderboardService();
    static ZubZorphAPI::MessageService& MessageService();
    static ZubZorphAPI::PackageService& PackageService();
    static ZubZorphAPI::TeamService& TeamService();
    static ZubZorphAPI::TeamJourneyService& TeamJourneyService();
    static ZubZorphAPI::TeamStatsService& TeamStatsService();
    static ZubZorphAPI::TimeService& TimeService();
    static ZubZorphAPI::UserCurrencyService& UserCurrencyService();
    static ZubZorphAPI::UserDataService& UserDataService();
    static ZubZorphAPI::UserFriendService& UserFriendService();
    static ZubZorphAPI::UserInventoryService& UserInventoryService();
    static ZubZorphAPI::UserLifeService& UserLifeService();
    static ZubZorphAPI::UserLoginService& UserLoginService();
    static ZubZorphAPI::UserScoreService& UserScoreService();
    static ZubZorphAPI::UserValueService& UserValueService();
    static ZubZorphAPI::VersionService& VersionService();
    static ZubZorphAPI::ZudOrivService& ZudOrivService();

    /// Empty before the first sign-in.
    static std::string UserID();
    /// Whether a session exists.
    static bool LoggedOn();

    void Describe(Fields& fields) override;

    /// Screens report a failed call here, and the validator a recovery. Every call raises the signal.
    void ChangeConnectionStatus(bool established);
    bool IsConnectionEstablished() const { return isConnectionEstablished; }

    /// Signs in by the road that the stored state asks for. A guest's call waits until the player has come far enough,
    /// and is cancelled by a newer call.
    TaskOf<LoginResult> Login(ZubZorphAPI::UserLoginMethod loginMethod,
                              std::optional<ZubZorphAPI::LoginData> loginData);
    /// Starts signing in to the device's own account.
    void LoginInBackground();

    /// The caller shows the connection mask first; the flow hides it.
    Task FacebookLoginWithReadPermissions();
    Task AppleLogin();
    Task FacebookLogout();
    Task AppleLogout();

    Signal<bool> OnConnectionStatusChanged;
    Ref<ZubZorphAPI::ConnectionValidator> connectionValidator;
    /// Set when the server turns out to know this device. The loading scene clears it instead of going on, which lets
    /// the restart begin.
    bool readyToRestartGame = false;

protected:
    void Awake() override;
    void Start() override;

private:
    using UserRelationType = ZubZorphAPI::Models::UserRelationType;

    TaskOf<LoginResult> LoginAsReturningPlayer(ZubZorphAPI::UserLoginMethod loginMethod,
                                               std::optional<ZubZorphAPI::LoginData> loginData);
    TaskOf<LoginResult> LoginAsGuest(ZubZorphAPI::UserLoginMethod loginMethod, CancellationToken cancellation);
    TaskOf<LoginResult> PreLoginCheck();
    /// For a save that has gone back behind the account's copy: tells the player, and restarts the game into the copy.
    TaskOf<LoginResult> TakeTheAccountsCopy(LoginResult result);
    /// Until the loading scene has finished, the scene changes or the player touches the screen.
    Task WaitForTheMomentToRestart(LoginResult result);
    void OnAuthenticationCompleted();

    TaskOf<LoginResult> UseSocialAccount(UserRelationType type, std::string accountId, std::string token);
    Task OnUserRelationOperationCompleted(UserRelationType type, LoginResult result);
    Task SwitchToOtherAccount();
    Task Restart(LoginResult preLoginResult);

    CancellationSource loginCancellationTokenSource;
    bool isConnectionEstablished = true;
};
