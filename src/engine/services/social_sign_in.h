#pragma once

#include "engine/core/signal.h"
#include "engine/services/service.h"

/// How a sign-in at a social network ended.
struct SocialSignInResult {
    bool Succeeded() const { return !userId.empty(); }

    std::string userId;
    /// What proves the account to the game server.
    std::string token;
    /// Empty for a success and for a sign-in that the player cancelled.
    std::string error;
};

class FacebookSignIn {
public:
    virtual ~FacebookSignIn() = default;

    virtual bool IsLoggedIn() const = 0;
    virtual TaskOf<SocialSignInResult> LogIn(std::vector<std::string> readPermissions) = 0;
    virtual void LogOut() = 0;
};

class AppleSignIn {
public:
    enum class CredentialState { Revoked, Authorized, NotFound, Transferred };

    virtual ~AppleSignIn() = default;

    virtual TaskOf<SocialSignInResult> LogIn(std::string hashedNonce) = 0;
    /// Nothing when the service gave no answer.
    virtual TaskOf<std::optional<CredentialState>> GetCredentialState(std::string userId) = 0;

    /// The player has withdrawn the game's authorisation.
    Signal<> OnRevoked;
};
