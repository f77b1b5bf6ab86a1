/*
 * Answers the requests by which players read and change their own data: account details, push
 * token and the end of their season pass. UserEndpoints ties each route to a handler. The handlers
 * keep no state: they take the player from the Call, and changes go to that player's row in the
 * players table.
 */
#include "backend/endpoints/answers.h"
#include "backend/endpoints/groups.h"

namespace backend {
namespace {

constexpr int MAX_PUSH_TOKEN_LENGTH = 4096;
/// The only type of user value.
constexpr int PASS_EXPIRY_VALUE = 0;

Json UpdateAccountInfo(Call& call) {
    const Input body = call.OwnBody();
    const Player& player = call.Caller();
    // Empty text keeps the stored value, so a request can replace a member but not clear it.
    const auto givenOr = [&](const char* member, const std::string& kept) {
        const std::string given = body[member].Text();
        return given.empty() ? kept : given;
    };
    call.world.db.Run("UPDATE players SET nick_name = ?, email = ?, country = ?, language = ? WHERE id = ?",
                      {givenOr("nickName", player.nickName), givenOr("email", player.email),
                       givenOr("countryCode", player.country), givenOr("language", player.language), player.id});
    // Fetched again by id, since player was obtained before the update.
    return AccountJson(call.world, GetPlayer(call.world, player.id));
}

Json SetPushToken(Call& call, const std::string& token) {
    call.world.db.Run("UPDATE players SET push_token = ? WHERE id = ?", {token, call.Caller().id});
    return true;
}

Json AddPushToken(Call& call) {
    return SetPushToken(call, call.Body()["token"].Text(MAX_PUSH_TOKEN_LENGTH));
}

Json DeletePushToken(Call& call) {
    // The column is overwritten with empty text; the row stays.
    return SetPushToken(call, "");
}

Json GetUserValue(Call& call) {
    const Player& player = call.Caller();
    // Without a pass the answer is an empty list, not a refusal.
    Json values = Json::array();
    if (player.passExpiry) {
        values.push_back(
            {{"userId", player.id}, {"userValueType", PASS_EXPIRY_VALUE}, {"dataValue", *player.passExpiry}});
    }
    return values;
}

Json UpdateUserValue(Call& call) {
    for (const Input& value : call.Body().Items()) {
        // Called for its check alone: the lowest and highest value are both 0, and the result is
        // dropped.
        value["userValueType"].Int(PASS_EXPIRY_VALUE, PASS_EXPIRY_VALUE);
        // Team mates read this text as a date: any other would make their whole team and chat unreadable.
        const std::string expiry = value["dataValue"].OptionalDate() ? value["dataValue"].Text() : "";
        // Every item writes the same column, so the last of several stays.
        call.world.db.Run("UPDATE players SET pass_expiry = ? WHERE id = ?", {expiry, call.Caller().id});
    }
    return Success();
}

} // namespace

Endpoints UserEndpoints() {
    return {
        {"PUT", "/api/User/UpdateAccountInfo", UpdateAccountInfo},
        {"POST", "/api/User/AddUserNotificationPushToken", AddPushToken},
        {"GET", "/api/User/DeleteUserNotificationPushToken", DeletePushToken},
        {"GET", "/api/UserValue/GetUserValue", GetUserValue},
        {"PUT", "/api/UserValue/UpdateUserValue", UpdateUserValue},
    };
}

} // namespace backend
