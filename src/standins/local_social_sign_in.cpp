/*
 * Signs in to Facebook and Apple without contacting either. Both share one coroutine that checks
 * the network and a fault, then derives a user id and its token from the configured account.
 * Facebook also remembers its login for the run, while Apple answers questions about the state of
 * its credential.
 */
#include "backend/social_token.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/services/social_sign_in.h"

namespace {

Fault failure("social");
Fault revocation("apple-revoked");

/// Signs in to the account that the settings name, which the stand-in server accepts.
TaskOf<SocialSignInResult> SignIn(std::string network) {
    co_await NextFrame();
    if (!Device::IsNetworkReachable()) {
        co_return {.error = "CONNECTION_FAILURE"};
    }
    if (failure.IsOn()) {
        co_return {.error = "The sign-in was refused"};
    }
    // The network's name keeps the users apart: the account "tester" becomes "facebook-tester" or
    // "apple-tester".
    const std::string userId = network + "-" + Config::Get("social.account");
    co_return {.userId = userId, .token = backend::SocialToken(userId)};
}

class LocalFacebookSignIn : public FacebookSignIn {
public:
    bool IsLoggedIn() const override { return isLoggedIn; }
    void LogOut() override { isLoggedIn = false; }

    TaskOf<SocialSignInResult> LogIn(std::vector<std::string>) override {
        SocialSignInResult result = co_await SignIn("facebook");
        // A failed attempt also ends an earlier login.
        isLoggedIn = result.Succeeded();
        co_return result;
    }

private:
    bool isLoggedIn = false;
};

class LocalAppleSignIn : public AppleSignIn {
public:
    TaskOf<SocialSignInResult> LogIn(std::string) override { return SignIn("apple"); }

    TaskOf<std::optional<CredentialState>> GetCredentialState(std::string) override {
        co_await NextFrame();
        if (failure.IsOn()) {
            // Nothing means that the state could not be found out, which is not the same as
            // Revoked.
            co_return std::nullopt;
        }
        co_return revocation.IsOn() ? CredentialState::Revoked : CredentialState::Authorized;
    }
};

const Provide<FacebookSignIn, LocalFacebookSignIn> facebook;
const Provide<AppleSignIn, LocalAppleSignIn> apple;

} // namespace
