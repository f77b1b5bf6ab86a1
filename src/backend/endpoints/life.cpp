/*
 * Lets team members ask each other for lives, give them, and collect them. A request is a chat
 * entry of its own kind, so it is found through the chat model, while lives given wait as rows in
 * a table until the receiver reports them used. Listing lives does not use them up; the report
 * deletes them.
 */
#include "backend/endpoints/answers.h"
#include "backend/endpoints/groups.h"
#include "backend/model/gifts.h"
#include "backend/model/teams.h"
#include "backend/simulation/team_life.h"

namespace backend {
namespace {

constexpr int MOST_LIVES_WANTED = 20;
// Lives are deleted once used, so a listed one is unspent by definition and the status is
// constant.
constexpr int LIFE_UNSPENT = 0;
constexpr int LIFE_FROM_TEAM = 0;

Json RequestLifeFromTeam(Call& call) {
    const Input body = call.Body();
    // The result is dropped: the call stands here for its demand that the caller be in a team,
    // before a request is made.
    TeamIdOf(call.Caller());
    const ChatEntry request =
        RequestLives(call.world, call.Caller(), body["requestedLifeCount"].Int(1, MOST_LIVES_WANTED));
    // Needs the stored entry, so it follows the request.
    PlanHelp(call.world, request);
    return {
        {"nextRequestDate", DateText(request.expiresAt)},
        {"messageResults", ChatNewsJson(call.world, call.Caller(), body["afterThisDate"].OptionalDate(), request)},
    };
}

// Shows the team's requests that are still active; those with another status are left out.
Json GetRequestedLifeList(Call& call) {
    Json requests = Json::array();
    for (const ChatEntry& request : CurrentChatEntries(call.world, TeamIdOf(call.Caller()), ChatKind::LifeRequest)) {
        if (StatusOf(call.world, request) == LifeRequestStatus::Active) {
            requests.push_back(LifeRequestJson(call.world, call.Caller(), request));
        }
    }
    return requests;
}

Json GetLifeRequestDetail(Call& call) {
    const int teamId = TeamIdOf(call.Caller());
    Json requests = Json::array();
    for (const Input& id : call.QueryList("userLifeRequestIds")) {
        const std::optional<ChatEntry> request = FindChatEntry(call.world, id.Int(), ChatKind::LifeRequest);
        // Unknown ids and those of other teams are skipped without an error, so the answer can be
        // shorter than the list asked for. This also keeps one team from reading another's
        // requests.
        if (request && request->teamId == teamId) {
            requests.push_back(LifeRequestJson(call.world, call.Caller(), *request));
        }
    }
    return requests;
}

Json SendLife(Call& call) {
    TeamIdOf(call.Caller());
    // The body is the bare id, not an object with members.
    const std::optional<ChatEntry> request = FindChatEntry(call.world, call.Body().Int(), ChatKind::LifeRequest);
    Require(request.has_value(), Status::NotFound, "The user life request is invalid.");
    GiveLife(call.world, call.Caller(), *request);
    return LifeRequestJson(call.world, call.Caller(), *request);
}

Json GetUserLife(Call& call) {
    const auto writeLife = [&](const Row& life) {
        // Looked up for each life, so the name and pass are the giver's present ones, not those at
        // the time of sending.
        const Player giver = GetPlayer(call.world, life.Text("giver_id"));
        return Json{
            {"userLifeRequestId", life.Int("request_id")},
            {"userLifeId", life.Int("id")},
            {"fromUserId", giver.id},
            {"fromNickname", giver.nickName},
            {"fromZudOrivExpireDate", OrNull(giver.passExpiry)},
            {"sendDate", DateText(life.Long("sent_at"))},
            {"status", LIFE_UNSPENT},
            {"lifeSource", LIFE_FROM_TEAM},
        };
    };
    return call.world.db.Select("SELECT * FROM lives WHERE receiver_id = ? ORDER BY id", {call.Caller().id}, writeLife);
}

/// The game also reports its free lives (id 0) and repeats reports, and cannot ask for lives until one succeeds.
Json ConsumeUserLife(Call& call) {
    for (const Input& life : call.Body().Items()) {
        // The receiver is part of the condition so that nobody can delete another player's lives.
        // An id that matches no row deletes nothing and still counts as success.
        call.world.db.Run("DELETE FROM lives WHERE id = ? AND receiver_id = ?",
                          {life["userLifeId"].Int(), call.Caller().id});
    }
    return Success();
}

} // namespace

Endpoints LifeEndpoints() {
    return {
        {"POST", "/api/UserLife/RequestLifeFromTeam", RequestLifeFromTeam},
        {"GET", "/api/UserLife/GetRequestedLifeList", GetRequestedLifeList},
        {"GET", "/api/UserLife/GetLifeRequestDetail", GetLifeRequestDetail},
        {"POST", "/api/UserLife/SendLife", SendLife},
        {"GET", "/api/UserLife/GetUserLife", GetUserLife},
        {"POST", "/api/UserLife/ConsumeUserLife", ConsumeUserLife},
    };
}

} // namespace backend
