#include "backend/backend_fixture.h"

#include "engine/core/crypto.h"
#include "engine/platform/http.h"
#include "engine/platform/paths.h"
#include "support/frames.h"

namespace backend::test {
namespace {

Task Fetch(HttpRequest request, Answer* answer) {
    const HttpResponse response = co_await Http::Send(request);
    *answer = {response.status, response.body};
}

} // namespace

Json Answer::Ok() const {
    if (status != 200) {
        throw std::runtime_error(fmt::format("The server answered {}: {}", status, body));
    }
    return Json::parse(body);
}

void PrintTo(const Answer& answer, std::ostream* stream) {
    *stream << answer.status << " " << answer.body;
}

Answer Client::SendText(const std::string& method, const std::string& path, const std::string& body) const {
    Answer answer;
    HttpRequest request{
        method, baseUrl + path, {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token}}, body};
    request.headers.insert(request.headers.end(), headers.begin(), headers.end());
    Fetch(request, &answer);
    Http::WaitForAnswers();
    RunFrames();
    return answer;
}

Answer Client::SetScore(const std::string& name, int value) const {
    const Json score = {{"key", name}, {"value", value}, {"adminChange", false}};
    return Put("/UserScore/UpdateUserScore", {{"userId", id}, {"operationType", 1}, {"scores", Json::array({score})}});
}

int Client::CreateTeam(const std::string& name, const Json& changes) const {
    Json team = {
        {"teamName", name}, {"teamAvatar", 7}, {"maxMemberCount", 50}, {"requiredMinLevel", 0}, {"attendType", 0}};
    team.update(changes);
    return Post("/Team/CreateTeam", team).Ok()["teamId"];
}

Answer Client::Join(int teamId) const {
    return Post(fmt::format("/Team/SubmitToTeam?teamId={}", teamId));
}

Answer Client::Remove(int teamId, const Client& member) const {
    return Delete("/Team/RemoveUserFromTeam", {{"teamId", teamId}, {"memberId", member.id}, {"status", 3}});
}

Answer Client::Say(int teamId, const std::string& text) const {
    return Post("/Message/SendMessage", {{"toTeamId", teamId}, {"message", text}, {"messageType", 1}});
}

Json Client::Chat(const std::string& after) const {
    return Get("/Message/GetMessagesInfiniteScrolling?after=" + after + "&pageSize=").Ok();
}

int Client::AskForLives(int count) const {
    const Json answer = Post("/UserLife/RequestLifeFromTeam", {{"requestedLifeCount", count}}).Ok();
    return answer["messageResults"]["lifes"].back()["userLifeRequestId"];
}

Json Client::ChatTime() const {
    return Get("/HeartBeat/GetSystemTime").Ok().value("lastTeamRefreshMessageTime", Json());
}

std::vector<Json> Each(const Json& list, const std::string& member) {
    std::vector<Json> values;
    for (const Json& item : list) {
        values.push_back(item.at(member));
    }
    return values;
}

Backend::Backend() : options(Options::FromAssets(Paths::Assets(), Paths::Baked())) {
    options.simulatesPlayers = false;
    options.clock = [] { return std::chrono::sys_days(std::chrono::year(2025) / 3 / 7) + 12h; };
    Start();
}

void Backend::Start() {
    server.emplace(options);
    elapsed = {};
}

void Backend::Advance(std::chrono::milliseconds time) {
    server->SetClockOffset(elapsed += time);
}

Json Backend::Credentials(const std::string& userId, const Json& changes) const {
    Json credentials = {
        {"userId", userId},
        {"userPassword", Crypto::ToBase64(Crypto::EncryptSalted(userId, options.passPhrase))},
        {"secretKey", options.clientKey},
        {"nickName", userId},
        {"avatarId", 101},
        {"countryCode", "US"},
    };
    credentials.update(changes);
    return credentials;
}

Client Backend::SignUp(const std::string& userId, int level) {
    const Json login = Stranger().Post("/Account/CreateAccount", Credentials(userId)).Ok();
    const Client client = {server->ApiUrl(), userId, login["entityToken"]};
    client.SetScore("LastSubmittedLevel", level - 1).Ok();
    return client;
}

Json Backend::LogIn(const std::string& userId) const {
    return Stranger().Post("/Account/UserLogin", Credentials(userId)).Ok();
}

} // namespace backend::test
