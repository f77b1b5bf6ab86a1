#include "backend/backend_fixture.h"
#include "backend/social_token.h"
#include "engine/platform/http.h"
#include "support/frames.h"

namespace backend::test {
namespace {

using testing::ElementsAre;

TEST_F(Backend, RefusesAMissingOrForeignToken) {
    const Client earlier = SignUp("ann");
    Start();
    const Client ann = SignUp("ann", 30);
    for (const std::string& token : {std::string(), earlier.token}) {
        const Answer answer = Client{server->ApiUrl(), "ann", token}.SetScore("LastSubmittedLevel", 99);
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(answer.body, "Unauthorized");
    }
    const Client impostor = {server->ApiUrl(), "ann", SignUp("bob", 10).token};
    EXPECT_THAT(impostor.SetScore("LastSubmittedLevel", 99), IsRefused("Unauthorized"));
    EXPECT_EQ(server->FindAccount("ann")->level, 30);
    EXPECT_EQ(server->FindAccount("bob")->level, 10);
}

TEST_F(Backend, RefusesMalformedAndOversizedBodiesWithoutAChange) {
    const Client ann = SignUp("ann");
    const std::string sound = R"([{"dataType":6,"userDataValue":"kept"})";
    const std::vector<std::string> bodies = {
        "",
        "null",
        "{}",
        sound,
        sound + ",7]",
        sound + R"(,{"dataType":"six"}])",
        sound + R"(,{"dataType":18446744073709551615}])",
        sound + R"(,{"dataType":1.5}])",
        sound + R"(,{"dataType":12}])",
        sound + R"(,{"dataType":2,"userDataValue":{}}])",
        sound + ",{\"dataType\":2,\"userDataValue\":\"\xff\"}]",
        sound + R"(,{"dataType":2,"deep":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}]",
        sound + R"(,{"dataType":2,"userDataValue":")" + std::string(2'000'000, 'x') + "\"}]",
    };
    for (const std::string& body : bodies) {
        EXPECT_THAT(ann.SendText("PUT", "/UserData/UpdateUserData", body), IsRefused("")) << body.substr(0, 80);
        EXPECT_THAT(server->FindAccount("ann")->userData, testing::IsEmpty());
    }
    ann.SendText("PUT", "/UserData/UpdateUserData", sound + "]").Ok();
}

TEST_F(Backend, StoresSqlInANameAsText) {
    const std::string name = "Bobby'); DROP TABLE players; --";
    const Client ann = SignUp("ann");
    ann.Put("/User/UpdateAccountInfo", {{"nickName", name}}).Ok();
    ann.CreateTeam(name);
    EXPECT_EQ(server->FindAccount("ann")->nickName, name);

    const auto search = [&](const std::string& text) {
        return Each(ann.Post("/Team/GetTeamsList?page=1", {{"teamName", text}}).Ok()["items"], "teamName");
    };
    EXPECT_THAT(search("'); drop"), ElementsAre(name));
    EXPECT_THAT(search("%' OR 1=1 --"), ElementsAre());
}

TEST_F(Backend, TellsUnservedFromUnknownEndpoints) {
    const Client ann = SignUp("ann");
    EXPECT_EQ(ann.Get("/Constants/GetConstant").status, 501);
    EXPECT_EQ(ann.Get("/Constants/Nothing").status, 404);
    EXPECT_EQ(ann.Get("/Team/SubmitToTeam?teamId=1").status, 404);
}

TEST_F(Backend, FailsAsToldAndRecovers) {
    const Client ann = SignUp("ann", 30);
    const auto during = [&](Outage outage, int level) {
        server->SetOutage(Service::Game, outage);
        return ann.SetScore("LastSubmittedLevel", level - 1);
    };
    EXPECT_EQ(during(Outage::Down, 31).status, 0);
    EXPECT_EQ(during(Outage::ServerError, 32).status, 500);
    Client{server->BaseUrl()}.Get("/json?key=" + options.geolocationKey).Ok();
    EXPECT_EQ(server->FindAccount("ann")->level, 30);

    const Answer cut = during(Outage::CutJson, 33);
    EXPECT_EQ(cut.status, 200);
    EXPECT_FALSE(Json::accept(cut.body));
    EXPECT_TRUE(during(Outage::WrongTypes, 34).Ok()["scores"][0]["value"].is_string());
    EXPECT_EQ(during(Outage::None, 35).Ok()["scores"][0]["value"], 34);
}

TEST_F(Backend, HoldsBackASlowAnswerButNotItsOwnEnd) {
    options.slowAnswerDelay = 1h;
    Start();
    server->SetOutage(Service::Game, Outage::Slow);
    HttpResponse response;
    Spawn([&]() -> Task { response = co_await Http::Send({.url = server->ApiUrl(), .timeoutSeconds = 0.2f}); });
    Http::WaitForAnswers();
    RunFrames();
    EXPECT_THAT(response.error, testing::ContainsRegex("[Tt]ime"));
    server.reset();
}

TEST_F(Backend, NeverSharesItsPort) {
    options.port = server->Port();
    EXPECT_THROW(Server{options}, std::runtime_error);
}

TEST_F(Backend, StandsInForTrackingGeolocationAndTheSocialNetwork) {
    const Json batch = Json::parse(R"({"events":[{"name":"FirstOpen"},{"name":"LevelStart"}]})");
    EXPECT_EQ(Client{server->TrackingUrl()}.Post("", batch).status, 401);
    EXPECT_EQ((Client{server->TrackingUrl(), "", options.trackingToken}.Post("", batch).status), 200);
    EXPECT_THAT(server->TrackedEvents(), ElementsAre(R"({"name":"FirstOpen"})", R"({"name":"LevelStart"})"));

    const Client web = {server->BaseUrl()};
    EXPECT_EQ(web.Get("/json?key=" + options.geolocationKey).Ok()["countryCode"], "US");
    EXPECT_THAT(web.Get("/json?key=wrong"), IsRefused(""));
    EXPECT_EQ(web.Get("/me?access_token=" + SocialToken("zoe")).Ok()["id"], "zoe");
    EXPECT_THAT(web.Get("/me?access_token=expired"), IsRefused(""));
}

} // namespace
} // namespace backend::test
