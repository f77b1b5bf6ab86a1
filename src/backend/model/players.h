#pragma once

#include "backend/model/world.h"

namespace backend {

enum class Role { Leader, CoLeader, Member };

/// A person's account, or a simulated player.
struct Player {
    std::string id;
    std::string nickName;
    int avatar = 0;
    std::string country;
    std::string language;
    std::string email;
    std::optional<std::string> pushToken;
    /// The end of the season pass, exactly as the game sent it.
    std::optional<std::string> passExpiry;
    /// The level to be played next.
    int level = 1;
    int bonus = 0;
    int legendaryScore = 0;
    Instant createdAt = 0;
    Instant loggedInAt = 0;
    Instant nextLifeRequestAt = 0;

    std::optional<int> teamId;
    Role role = Role::Member;
    Instant joinedAt = 0;
    bool receivesTalk = true;
    /// Lives given since joining.
    int helps = 0;

    bool isSimulated = false;
    int levelsADay = 0;
};

Player ReadPlayer(const Row& row);
std::optional<Player> FindPlayer(const World& world, const std::string& id);
/// For an id that is known to exist.
Player GetPlayer(const World& world, const std::string& id);

/// Returns a new bearer token. Only its digest is stored, and a player's oldest tokens lapse.
std::string OpenSession(const World& world, const std::string& playerId);
std::optional<Player> FindPlayerByToken(const World& world, const std::string& token);

} // namespace backend
