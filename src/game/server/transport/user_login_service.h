#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/local_data.h"

namespace ZubZorphAPI {

class AppleLogin;

enum class UserLoginMethod { None, LoginToCurrentAccount, LoginToOtherAccount, CreateAccount };

/// A social account as the server is told of it.
struct SocialIdentity {
    Models::UserRelationType type;
    std::string accountId;
    std::string key;
};

/// Logs in, creates accounts and links social ones, and holds the session. `ZubZorphServices` decides when.
class UserLoginService : public DataController {
public:
    void Initialize();

    bool LoggedOn() const { return loginResult && !loginResult->entityToken.empty(); }
    bool IsFacebookLinked() const;
    bool IsAppleLinked() const;
    bool IsReadyToShowFacebookInfo() const;
    void MarkFacebookInfoShown();
    /// Made on first use, on the hub's node.
    Ref<ZubZorphAPI::AppleLogin> AppleLogin();

    /// Without login data, these use the device's own identity. `TryLogin` leaves the service `Waiting`.
    TaskOf<Models::LoginResult> TryLogin(std::optional<LoginData> loginData);
    /// Leaves an answer unadopted, and the service `Waiting`, when the device's own save has gone back behind it.
    TaskOf<Models::LoginResult> UserLogin(std::optional<LoginData> loginData);
    /// Whether a successful answer to a sign-in to the device's own account holds a later commit of the device's save
    /// than the save itself does: the save has lost commits, as a power cut or a bad disk can leave it, and what it
    /// holds must not go over the account's copy.
    static bool HasSaveGoneBack(const Models::LoginResult& result, const std::optional<LoginData>& loginData);
    TaskOf<Models::LoginResult> CreateAccount(bool forceCreateAccount, std::optional<LoginData> loginData = {},
                                              std::optional<SocialIdentity> social = {});
    /// Adopts a successful answer as the session.
    void ParseLoginResult(const Models::LoginResult& result);

    TaskOf<Models::LoginResult> AddUserRelation(SocialIdentity social, bool forceCreateAccount);
    TaskOf<Models::RemoveUserRelationResult> RemoveUserRelation(Models::UserRelationType type, std::string accountId);
    /// Asks which game account a social account belongs to.
    TaskOf<Models::UserAccountControlResult> UserAccountControl(SocialIdentity social);

    /// How the session came about.
    UserLoginMethod loginMethod = UserLoginMethod::None;
    /// The last successful answer; it always has its `accountInfo`.
    std::optional<Models::LoginResult> loginResult;
    Signal<Models::UserRelationType, bool> OnUserRelationStateChanged;

private:
    void StartSession(const Models::LoginResult& result);
    void ParseUserRelations(const std::vector<Models::UserRelationInfo>& relations);

    Ref<ZubZorphAPI::AppleLogin> appleLogin;
};

} // namespace ZubZorphAPI
