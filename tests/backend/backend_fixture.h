#pragma once

#include "backend/server.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace backend::test {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr int GOLD = 1;
constexpr const char* JOURNEY_START = "2025-03-07T08:00:00Z";
constexpr const char* JOURNEY_FINISH = "2025-03-10T08:00:00Z";

struct Answer {
    /// The body of an answer that must have succeeded.
    Json Ok() const;

    int status = 0;
    std::string body;
};

void PrintTo(const Answer& answer, std::ostream* stream);

MATCHER_P(IsRefused, fragment, "") {
    return arg.status >= 400 && arg.status < 500 && arg.body.find(fragment) != std::string::npos;
}

/// Speaks to the server over HTTP, as the game does.
struct Client {
    Answer SendText(const std::string& method, const std::string& path, const std::string& body) const;
    Answer Get(const std::string& path) const { return SendText("GET", path, ""); }
    Answer Post(const std::string& path) const { return SendText("POST", path, ""); }
    Answer Post(const std::string& path, const Json& body) const { return SendText("POST", path, body.dump()); }
    Answer Put(const std::string& path, const Json& body) const { return SendText("PUT", path, body.dump()); }
    Answer Delete(const std::string& path, const Json& body) const { return SendText("DELETE", path, body.dump()); }

    Answer SetScore(const std::string& name, int value) const;
    /// Returns the team's id.
    int CreateTeam(const std::string& name, const Json& changes = Json::object()) const;
    Answer Join(int teamId) const;
    Answer Remove(int teamId, const Client& member) const;
    Answer Say(int teamId, const std::string& text) const;
    Json Chat(const std::string& after = "") const;
    /// Returns the request's id.
    int AskForLives(int count) const;
    /// Null without a team.
    Json ChatTime() const;

    std::string baseUrl;
    std::string id;
    std::string token;
    /// Sent with every request besides the body's type and the token, as a game sends which save it plays.
    std::vector<std::pair<std::string, std::string>> headers;
};

/// The values of one member in a list of objects.
std::vector<Json> Each(const Json& list, const std::string& member);

/// A server without simulated players, whose clock stands at noon on Friday, 7 March 2025.
class Backend : public testing::Test {
protected:
    Backend();

    /// Also starts it anew, with the present options.
    void Start();
    void Advance(std::chrono::milliseconds time);

    Client Stranger() const { return {server->ApiUrl()}; }
    /// The body of a login or of an account's creation.
    Json Credentials(const std::string& userId, const Json& changes = Json::object()) const;
    Client SignUp(const std::string& userId, int level = 30);
    Json LogIn(const std::string& userId) const;

    Options options;
    std::optional<Server> server;

private:
    std::chrono::milliseconds elapsed{};
};

} // namespace backend::test
