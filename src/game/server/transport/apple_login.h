#pragma once

#include "engine/scene/component.h"
#include "engine/services/social_sign_in.h"
#include "game/server/transport/models/account_models.h"

namespace ZubZorphAPI {

/// Signs in with Apple, and unlinks the account when Apple says that the player has revoked it.
class AppleLogin : public Component {
public:
    using CredentialState = AppleSignIn::CredentialState;

    /// On success the account is stored, as not yet linked.
    TaskOf<bool> Login();
    /// Removes the relation on the game server, and then the stored account.
    TaskOf<Models::RemoveUserRelationResult> LogoutAsync();

    Task CheckCredentialState();
    std::optional<CredentialState> CachedCredentialState() const { return cachedCredentialState; }
    bool IsKnownAsRevoked() const { return cachedCredentialState == CredentialState::Revoked; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void SetCachedCredentialState(CredentialState state);

    std::optional<CredentialState> cachedCredentialState;
};

} // namespace ZubZorphAPI
