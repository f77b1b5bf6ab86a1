#include "backend/endpoints/call.h"

#include "backend/simulation/team_life.h"

namespace backend {

void Call::SignIn() {
    caller = FindPlayerByToken(world, BearerToken());
    Require(caller.has_value(), Status::Unauthorized, "Unauthorized");
    if (caller->teamId) {
        CatchUpTeam(world, *caller->teamId);
    }
}

std::string Call::BearerToken() const {
    constexpr std::string_view SCHEME = "Bearer ";
    return request.authorization.starts_with(SCHEME) ? request.authorization.substr(SCHEME.size()) : "";
}

Input Call::Body() {
    if (!body) {
        body.emplace(Input::Parse(request.body));
    }
    return {*body, "The body"};
}

Input Call::OwnBody() {
    const std::string userId = Body()["userId"].Text();
    Require(userId.empty() || userId == Caller().id, Status::Forbidden, "Unauthorized: the token is another user's.");
    return Body();
}

Input Call::Query(const char* key) {
    const std::vector<Input> values = QueryList(key);
    return values.empty() ? Input(queryValues.emplace_back(), key) : values.front();
}

std::vector<Input> Call::QueryList(const char* key) {
    std::vector<Input> values;
    for (const auto& [givenKey, value] : request.query) {
        if (givenKey == key && !value.empty()) {
            values.emplace_back(queryValues.emplace_back(value), key);
        }
    }
    return values;
}

} // namespace backend
