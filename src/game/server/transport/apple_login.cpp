/*
 * Keeps the stored Apple account in step with what Apple reports about it. A sign-in stores the
 * account through `LocalData`, while a revocation callback or a check on return to the foreground
 * ends in `SetCachedCredentialState`. That method marks a revoked account as unlinked and, when a
 * session exists, asks the game server to remove the relation.
 */
#include "game/server/transport/apple_login.h"

#include "engine/core/crypto.h"
#include "engine/core/random.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

namespace {

constexpr auto APPLE = Models::UserRelationType::Apple;
// Indexed by the numeric value of `CredentialState`, so the order must follow that enum, and a new
// state needs a name here.
constexpr const char* STATE_NAMES[] = {"Revoked", "Authorized", "NotFound", "Transferred"};

// Draws 32 random characters from the alphabet and returns the SHA-256 of them as 64 hex digits.
std::string GenerateHashedNonce() {
    constexpr int LENGTH = 32;
    constexpr std::string_view CHARACTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    std::string nonce(LENGTH, ' ');
    std::ranges::generate(nonce, [&] { return CHARACTERS[SecureRandom::Next(CHARACTERS.size())]; });
    return Crypto::ToHex(Crypto::Sha256(nonce));
}

} // namespace

void AppleLogin::Awake() {
    Service<AppleSignIn>().OnRevoked.Subscribe(this, [this] {
        GameActivityHistory::Add("Received revoked callback");
        SetCachedCredentialState(CredentialState::Revoked);
    });
}

void AppleLogin::OnApplicationPause(bool paused) {
    if (!paused) {
        CheckCredentialState();
    }
}

TaskOf<bool> AppleLogin::Login() {
    const SocialSignInResult result = co_await Service<AppleSignIn>().LogIn(GenerateHashedNonce());
    if (!result.Succeeded()) {
        Log::Error("Apple Login Fail error Callback>>>: {}", result.error);
        co_return false;
    }
    GameActivityHistory::Add("Login with Apple successful");
    // `isLinked` stays false here: signing in with Apple does not yet make the account a relation
    // on the game server.
    LocalData::SetSocialLogin(APPLE, SocialLoginData{.userID = result.userId, .token = result.token});
    SetCachedCredentialState(CredentialState::Authorized);
    co_return true;
}

TaskOf<Models::RemoveUserRelationResult> AppleLogin::LogoutAsync() {
    const std::string userId = LocalData::SocialLogin(APPLE).value_or(SocialLoginData()).userID;
    const auto result = co_await ZubZorphServices::UserLoginService().RemoveUserRelation(APPLE, userId);
    if (result.Success()) {
        GameActivityHistory::Add("Apple account unlinked");
    }
    co_return result;
}

Task AppleLogin::CheckCredentialState() {
    const auto record = LocalData::SocialLogin(APPLE);
    if (!record || record->userID.empty()) {
        co_return;
    }
    // No answer leaves the cached state as it was, so a failed query is never taken for a
    // revocation.
    if (const auto state = co_await Service<AppleSignIn>().GetCredentialState(record->userID)) {
        GameActivityHistory::Add(fmt::format("Apple Credential State: {}", STATE_NAMES[static_cast<int>(*state)]));
        SetCachedCredentialState(*state);
    } else {
        GameActivityHistory::Add("Error while trying to get credential state");
    }
}

void AppleLogin::SetCachedCredentialState(CredentialState state) {
    if (state == CredentialState::Revoked && LocalData::SocialLogin(APPLE)) {
        // Only the link flag is cleared and the record stays stored, because `LogoutAsync` still
        // has to read the user id from it.
        LocalData::UpdateUserRelationState(APPLE, false);
        if (ZubZorphServices::LoggedOn()) {
            // Not awaited: the removal runs on its own, and the state below is cached without
            // waiting for the server.
            LogoutAsync();
        }
    }
    cachedCredentialState = state;
}

} // namespace ZubZorphAPI
