/*
 * Gives an endpoint its view of one request: the caller, the save it reflects, and the body and
 * query as Input values. SignIn has to succeed before Caller or OwnBody is used, as both need the
 * player that it stores. Parsed values are kept in the Call itself, so they last as long as it
 * does.
 */
#include "backend/endpoints/call.h"

#include "backend/simulation/team_life.h"

namespace backend {

void Call::SignIn() {
    caller = FindPlayerByToken(world, BearerToken());
    Require(caller.has_value(), Status::Unauthorized, "Unauthorized");
    // The team is brought up to date before the endpoint reads anything of it. The caller was read
    // before that and is not read again.
    if (caller->teamId) {
        CatchUpTeam(world, *caller->teamId);
    }
}

std::optional<SaveMark> Call::Save() const {
    constexpr size_t LONGEST_ID = 64;
    constexpr size_t MOST_DIGITS = 18;
    // Both headers may be missing, but one without the other is refused below.
    if (request.saveId.empty() && request.saveCount.empty()) {
        return std::nullopt;
    }
    const auto isIdCharacter = [](unsigned char character) { return std::isalnum(character) || character == '-'; };
    const auto isDigit = [](unsigned char character) { return std::isdigit(character) != 0; };
    Require(!request.saveId.empty() && request.saveId.size() <= LONGEST_ID &&
                std::ranges::all_of(request.saveId, isIdCharacter) && !request.saveCount.empty() &&
                request.saveCount.size() <= MOST_DIGITS && std::ranges::all_of(request.saveCount, isDigit),
            Status::BadRequest, "Save-Id and Save-Count must be an id and a count of commits.");
    // At most 18 digits, and no sign, always fit a long long, so stoll cannot overflow here.
    return SaveMark{request.saveId, std::stoll(request.saveCount)};
}

void Call::NoteSave() {
    if (const std::optional<SaveMark> save = Save()) {
        backend::NoteSave(world, Caller().id, *save);
    }
}

std::string Call::BearerToken() const {
    constexpr std::string_view SCHEME = "Bearer ";
    return request.authorization.starts_with(SCHEME) ? request.authorization.substr(SCHEME.size()) : "";
}

Input Call::Body() {
    // The text is parsed on first use only; later calls share the result.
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
            // Elements of a std::list stay in place as it grows, so values added by later queries
            // do not move the earlier ones.
            values.emplace_back(queryValues.emplace_back(value), key);
        }
    }
    return values;
}

} // namespace backend
