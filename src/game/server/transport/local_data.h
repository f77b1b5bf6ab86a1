#pragma once

#include "engine/core/task.h"
#include "game/server/transport/models/account_models.h"

namespace ZubZorphAPI {

/// Names an account explicitly.
struct LoginData {
    std::string userId;
    std::string userPassword;
};

/// A social account that the player has signed in with.
struct SocialLoginData {
    void Describe(Fields& fields);

    /// Whether the game server lists it as a relation of the player's account.
    bool isLinked = false;
    std::string userID;
    /// Empty when the record was made from the server's list.
    std::string token;
};

} // namespace ZubZorphAPI

/// Who the player is towards the game server, as the device remembers it. A stored record that cannot be read counts as
/// absent.
namespace LocalData {

/// The bearer token of the latest session.
std::optional<std::string> Token();
/// Made on first use. Empty when an old installation's social token could not be traced to its owner.
TaskOf<std::string> UserId();
/// The id with its password, which is different every time.
ZubZorphAPI::LoginData LoginDataFor(const std::string& userId);
ZubZorphAPI::LoginData LoginInfoForNewAccount();

/// "Player" until one is chosen.
std::string NickName();
void SetNickName(const std::string& nickName);
/// Also marks the name as chosen.
Task SetNickName(std::string targetNickName, bool syncWithCloud);
std::string Language();
std::string PushToken();

/// Two upper-case letters; empty until `SetCountryCode` has found them.
std::string CountryCode();
/// Asks the geolocation service, unless its answer is stored.
Task SetCountryCode();

/// The player's own team as last seen; null without one.
std::shared_ptr<ZubZorphAPI::Models::TeamDetailInfo> CachedTeamDetailInfo();
void SetCachedTeamDetailInfo(std::optional<ZubZorphAPI::Models::TeamDetailInfo> team);
void TryToOverrideCachedTeamCountryCode(const std::string& countryCode);

/// The record of the Facebook or Apple account. Storing one raises the login service's `OnUserRelationStateChanged`.
std::optional<ZubZorphAPI::SocialLoginData> SocialLogin(ZubZorphAPI::Models::UserRelationType type);
void SetSocialLogin(ZubZorphAPI::Models::UserRelationType type, std::optional<ZubZorphAPI::SocialLoginData> record);
void UpdateUserRelationState(ZubZorphAPI::Models::UserRelationType type, bool state);

} // namespace LocalData
