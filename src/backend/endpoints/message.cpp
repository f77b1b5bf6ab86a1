#include "backend/endpoints/answers.h"
#include "backend/endpoints/groups.h"
#include "backend/model/teams.h"
#include "backend/simulation/team_life.h"
#include "engine/core/strings.h"

namespace backend {
namespace {

constexpr int MAX_MESSAGE_LENGTH = 250;
constexpr int LARGEST_PAGE = 100;

/// Always talk, whatever content type is named: nobody can forge a notice.
Json SendMessage(Call& call) {
    const Input body = call.Body();
    TeamIdOf(call.Caller(), body["toTeamId"].Int());
    const std::string text = body["message"].NonEmptyText(Input::ANY_LENGTH);
    Require(Strings::Length(text) <= MAX_MESSAGE_LENGTH, Status::BadRequest,
            "The field Message must be a string or array type with a maximum length of '250'.");

    const ChatEntry talk = Post(call.world, call.Caller(), {.text = text});
    PlanReply(call.world, talk);
    return ChatNewsJson(call.world, call.Caller(), body["afterThisDate"].OptionalDate(), talk);
}

/// "after" is meant in the order of scrolling: it asks for older entries.
Json GetMessagesInfiniteScrolling(Call& call) {
    ChatRange range;
    range.before = call.Query("after").OptionalDate().value_or(range.before);
    range.count = call.Query("pageSize").IntOr(CHAT_PAGE_SIZE, 1, LARGEST_PAGE);
    return ChatJson(call.world, call.Caller(), range);
}

} // namespace

Endpoints MessageEndpoints() {
    return {
        {"POST", "/api/Message/SendMessage", SendMessage},
        {"GET", "/api/Message/GetMessagesInfiniteScrolling", GetMessagesInfiniteScrolling},
    };
}

} // namespace backend
