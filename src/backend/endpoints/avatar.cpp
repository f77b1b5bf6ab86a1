/*
 * Serves avatar pictures and lists, and lets a player claim and select avatars. What exists comes
 * from the content's built-in, team and reward sets; what a player has gained is kept in
 * won_avatars, which Award writes and OwnedAvatars reads together with the built-in set. None of
 * the endpoints names an access, so the default applies and the handlers can rely on a signed-in
 * caller.
 */
#include "backend/endpoints/answers.h"
#include "backend/endpoints/groups.h"
#include "engine/core/crypto.h"

namespace backend {
namespace {

enum class AvatarType { User, Team };
enum class AvatarCategory { Default, Event };

constexpr int PICTURE_VERSION = 1;
constexpr const char* UNKNOWN_AVATAR = "No records were found according to your search criteria.";

// Built-in avatars belong to everyone and need no row in the table; they come first, followed by
// the won ones in order of id.
std::vector<int> OwnedAvatars(const Call& call) {
    std::vector<int> owned = call.world.content.BuiltInAvatars().Ids();
    call.world.db.ForEach("SELECT avatar FROM won_avatars WHERE player_id = ? ORDER BY avatar", {call.Caller().id},
                          [&](const Row& row) { owned.push_back(row.Int("avatar")); });
    return owned;
}

// OR IGNORE lets the same avatar be awarded again without an error, which both a repeated claim
// and SelectAvatar rely on.
void Award(const Call& call, int avatar) {
    call.world.db.Run("INSERT OR IGNORE INTO won_avatars VALUES (?, ?)", {call.Caller().id, avatar});
}

Json GetAvatarInfo(Call& call) {
    const int id = call.Query("AvatarId").Int();
    const std::optional<std::string> picture = call.world.content.AvatarPicture(id);
    Require(picture.has_value(), Status::NotFound, UNKNOWN_AVATAR);
    const Json avatar = {
        {"Id", id},
        {"version", PICTURE_VERSION},
        {"avatarName", std::to_string(id)},
        {"avatarImage", Crypto::ToBase64(*picture)},
    };
    return Json::array({avatar});
}

Json GetAvatarIdsByAvatarType(Call& call) {
    Content& content = call.world.content;
    const bool isForTeams = call.Query("AvatarType").Choice(AvatarType::Team) == AvatarType::Team;
    const bool isDefault = call.Query("AvatarCategory").Choice(AvatarCategory::Event) == AvatarCategory::Default;
    // Team avatars of the Event category match neither branch below, so the answer then lists the
    // ids of a set left as constructed.
    AvatarSet avatars;
    if (isDefault) {
        avatars = isForTeams ? content.TeamAvatars() : content.BuiltInAvatars();
    } else if (!isForTeams) {
        avatars = content.RewardAvatars();
    }
    return ListOf(avatars.Ids(), [](int id) { return Json{{"Id", id}}; });
}

Json GetUserAvatars(Call& call) {
    return {
        {"defaultAvatars", call.world.content.BuiltInAvatars().Ids()},
        {"availableAvatars", OwnedAvatars(call)},
        {"selectedAvatar", call.Caller().avatar},
    };
}

// An unknown id does not fail the others; it is only listed under "error". If 501 is a reward, 1
// is built in and 9 is neither, claiming all three stores a row for 501 alone and answers with 501
// and 1 under "succes" and 9 under "error".
Json ClaimAvatar(Call& call) {
    Content& content = call.world.content;
    Json answer = {{"succes", Json::array()}, {"error", Json::array()}};
    for (const Input& item : call.OwnBody()["avatarIds"].Items()) {
        const int id = item.Int();
        const bool isReward = content.RewardAvatars().Contains(id);
        if (isReward) {
            Award(call, id);
        }
        answer[isReward || content.BuiltInAvatars().Contains(id) ? "succes" : "error"].push_back(id);
    }
    return answer;
}

Json SelectAvatar(Call& call) {
    const int id = call.OwnBody()["avatarId"].Int();
    // After a login the game sends a pending claim and its selection side by side, and either may arrive first.
    if (call.world.content.RewardAvatars().Contains(id)) {
        Award(call, id);
    }
    // This check must follow the award above, which makes a reward avatar count as owned. Any
    // other id passes only if it is built in or was won before.
    Require(std::ranges::count(OwnedAvatars(call), id) > 0, Status::NotFound, UNKNOWN_AVATAR);
    call.world.db.Run("UPDATE players SET avatar = ? WHERE id = ?", {id, call.Caller().id});
    return true;
}

} // namespace

Endpoints AvatarEndpoints() {
    return {
        {"GET", "/api/Avatar/GetAvatarInfo", GetAvatarInfo},
        {"GET", "/api/Avatar/GetAvatarIdsByAvatarType", GetAvatarIdsByAvatarType},
        {"GET", "/api/Avatar/GetUserAvatars", GetUserAvatars},
        {"POST", "/api/Avatar/ClaimAvatar", ClaimAvatar},
        {"POST", "/api/Avatar/SelectAvatar", SelectAvatar},
    };
}

} // namespace backend
