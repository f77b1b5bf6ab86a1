#pragma once

#include "backend/core/input.h"
#include "backend/core/message.h"
#include "backend/model/players.h"
#include "backend/model/progress.h"

namespace backend {

/// One request, as an endpoint sees it.
class Call {
public:
    Call(const World& world, const Request& request) : world(world), request(request) {}

    /// Finds the caller by the bearer token, or refuses.
    void SignIn();
    /// Empty without one.
    std::string BearerToken() const;
    /// As they were before the endpoint changed anything.
    const Player& Caller() const { return caller.value(); }

    Input Body();
    /// The body, for endpoints whose "userId" can only be the caller's own.
    Input OwnBody();
    /// The first value of a query key; an empty one is not given.
    Input Query(const char* key);
    std::vector<Input> QueryList(const char* key);
    /// The address by which the caller reached this server, without the scheme.
    const std::string& Host() const { return request.host; }
    /// The saved game that the request comes from, and the number of its commit that the request reflects; none from a
    /// game that does not say. Refuses one that does not read.
    std::optional<SaveMark> Save() const;
    /// For a request that carries the caller's copy: keeps the count of the save that it comes from.
    void NoteSave();

    const World& world;

private:
    const Request& request;
    std::optional<Player> caller;
    std::optional<Json> body;
    std::list<Json> queryValues;
};

enum class Access { Anyone, SignedIn };

struct Endpoint {
    const char* method;
    const char* path;
    /// Null for an endpoint that the game declares and never calls.
    Json (*answer)(Call& call) = nullptr;
    Access access = Access::SignedIn;
};
using Endpoints = std::vector<Endpoint>;

/// The whole answer of an endpoint that has nothing to tell.
inline Json Success() {
    return {{"success", true}};
}

} // namespace backend
