#include "backend/endpoints/answers.h"
#include "backend/endpoints/groups.h"
#include "backend/model/progress.h"
#include "backend/simulation/population.h"
#include "backend/social_token.h"
#include "engine/core/crypto.h"

namespace backend {
namespace {

enum class SocialNetwork { Facebook, Google, Apple };

constexpr int MAX_PASSWORD_LENGTH = 2048;

struct SocialAccount {
    SocialNetwork network;
    std::string id;
};

bool IsPasswordOf(const std::string& userId, const std::string& password, const Options& options) {
    try {
        return Crypto::DecryptSalted(Crypto::FromBase64(password), options.passPhrase) == userId;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

/// No message here may contain "not found", which the game takes as leave to make a new account.
std::string ProvenUserId(Call& call) {
    const Input body = call.Body();
    const Options& options = call.world.options;
    std::string userId = body["userId"].NonEmptyText();
    // Ids are shown, compared and passed on as plain text, where a NUL could end one early.
    Require(std::ranges::none_of(userId, [](unsigned char byte) { return std::iscntrl(byte); }), Status::BadRequest,
            "userId must hold no control characters.");
    Require(body["secretKey"].Text() == options.clientKey, Status::Forbidden, "The client key is wrong.");
    Require(IsPasswordOf(userId, body["userPassword"].Text(MAX_PASSWORD_LENGTH), options), Status::Forbidden,
            "The password is wrong.");
    Require(!userId.starts_with(SIMULATED_ID_PREFIX), Status::Forbidden, "This user id is reserved.");
    return userId;
}

SocialAccount NamedSocialAccount(const Input& body) {
    return {body["relatedAccountType"].Choice(SocialNetwork::Apple), body["relatedAccountId"].NonEmptyText()};
}

SocialAccount ProvenSocialAccount(const Input& body) {
    SocialAccount account = NamedSocialAccount(body);
    Require(body["relatedAccountKey"].Text() == SocialToken(account.id), Status::Forbidden,
            "The social account's token is wrong.");
    return account;
}

std::optional<std::string> FindOwner(const World& world, const SocialAccount& account) {
    return world.db.Find("SELECT player_id FROM relations WHERE type = ? AND account_id = ?",
                         {account.network, account.id}, [](const Row& row) { return row.Text("player_id"); });
}

/// Replaces the player's earlier link to that network. Only `force` takes the social account from another player.
void Link(const World& world, const std::string& playerId, const SocialAccount& account, bool force) {
    Require(force || FindOwner(world, account).value_or(playerId) == playerId, Status::Conflict,
            "A link to this social account already exists.");
    world.db.Run("REPLACE INTO relations VALUES (?, ?, ?)", {account.network, account.id, playerId});
}

/// With the count of the caller's save that the account's copy holds, so that a save that has lost commits since, as a
/// power cut can leave it, is found by the game before it sends anything older.
Json LoginJson(const Call& call, const std::string& playerId, const std::string& token) {
    const World& world = call.world;
    const Json account = AccountJson(world, GetPlayer(world, playerId));
    const auto writeScore = [](const auto& score) {
        return Json{{"scoreTypeId", score.first}, {"score", score.second}};
    };
    const auto writeRelation = [](const Json& related) {
        return Json{{"relatedAccountType", related["accountType"]}, {"relatedAccountId", related["relateduserId"]}};
    };
    const std::map<int, std::int64_t> revisions = BalanceRevisions(world, playerId);
    const auto writeBalance = [&](const auto& balance) {
        Json entry = BalanceJson(balance.first, revisions);
        entry["currencyAmount"] = balance.second;
        return entry;
    };
    Json login = {
        {"systemTime", DateText(world.now)},
        {"entityToken", token},
        {"accountInfo", account},
        {"userScore", ListOf(Scores(world, playerId), writeScore)},
        {"userRelation", ListOf(account["relatedAccounts"], writeRelation)},
        {"userData", UserDataJson(world, playerId)},
        {"userCurrency", ListOf(Balances(world, playerId), writeBalance)},
        {"userInventory", InventoryJson(world, playerId)},
    };
    if (const std::optional<SaveMark> save = call.Save()) {
        login["saveCount"] = SaveCount(world, playerId, save->id);
    }
    return login;
}

Json UserLogin(Call& call) {
    const std::string userId = ProvenUserId(call);
    Require(FindPlayer(call.world, userId).has_value(), Status::NotFound, "User not found.");
    return LoginJson(call, userId, OpenSession(call.world, userId));
}

Json CreateAccount(Call& call) {
    const World& world = call.world;
    const Input body = call.Body();
    const std::string userId = ProvenUserId(call);
    const bool force = body["forceCreateAccount"].Flag();

    // Forcing enters an account that is already there; it never wipes one.
    const bool isNew =
        world.db.Run("INSERT OR IGNORE INTO players (id, nick_name, avatar, country, language, email, "
                     "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {userId, body["nickName"].NonEmptyText(), body["avatarId"].Int(), body["countryCode"].Text(),
                      body["language"].Text(), body["email"].Text(), world.now}) > 0;
    Require(isNew || force, Status::Conflict, "The user already exists.");

    // A game that knows its link only from an earlier login has no token for it. It gets its account, unlinked.
    if (!body["relatedAccountKey"].Text().empty()) {
        Link(world, userId, ProvenSocialAccount(body), force);
    }
    return LoginJson(call, userId, OpenSession(world, userId));
}

Json UserAccountControl(Call& call) {
    const std::optional<std::string> owner = FindOwner(call.world, ProvenSocialAccount(call.Body()));
    Require(owner.has_value(), Status::NotFound, "No account is linked to this social account.");
    return {{"userName", *owner}, {"success", true}};
}

Json AddUserRelation(Call& call) {
    const Input body = call.OwnBody();
    Link(call.world, call.Caller().id, ProvenSocialAccount(body), body["forceCreateAccount"].Flag());
    // The game does not store this answer's token, so it gets the one that it has.
    return LoginJson(call, call.Caller().id, call.BearerToken());
}

Json RemoveUserRelation(Call& call) {
    const SocialAccount account = NamedSocialAccount(call.OwnBody());
    call.world.db.Run("DELETE FROM relations WHERE type = ? AND account_id = ? AND player_id = ?",
                      {account.network, account.id, call.Caller().id});
    return Success();
}

} // namespace

Endpoints AccountEndpoints() {
    return {
        {"POST", "/api/Account/UserLogin", UserLogin, Access::Anyone},
        {"POST", "/api/Account/CreateAccount", CreateAccount, Access::Anyone},
        {"POST", "/api/Account/UserAccountControl", UserAccountControl, Access::Anyone},
        {"POST", "/api/UserRelation/AddUserRelation", AddUserRelation},
        {"DELETE", "/api/UserRelation/RemoveUserRelation", RemoveUserRelation},
    };
}

} // namespace backend
