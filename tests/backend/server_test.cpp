#include "backend/backend_fixture.h"
#include "backend/core/json.h"
#include "backend/core/listener.h"
#include "backend/social_token.h"
#include "engine/platform/http.h"
#include "engine/platform/paths.h"
#include "support/frames.h"
#include "support/read_only_folder.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace backend::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(BackendText, WritesAnswersAsTheJsonLibraryWouldWithBadUtf8Replaced) {
    using namespace std::string_literals;
    const std::string large(300 * 1024, 'x');
    const Json cases[] = {
        nullptr,
        true,
        -7,
        std::uint64_t{18446744073709551615U},
        0.1,
        2.0,
        "",
        "plain",
        "quote \" back \\ slash / and \b\f\n\r\t",
        "nul \0, unit \x1f and delete \x7f"s,
        "\xc3\xa9t\xc3\xa9 \xf0\x9f\x8e\x88",
        "bad \xff\xfe bytes \xc3",
        std::string(17, 'a') + "\x01\"" + std::string(9, 'b') + "\\",
        std::string(12, 'a') + "\xe2\x82\xac and \xff",
        Json::array(),
        Json::object(),
        {{"b", {1, "two", nullptr}},
         {"a", {{"nested \"key\"", large + "\n"}}},
         {"\xc3\xa9", Json::array({Json::object()})}},
    };
    for (const Json& json : cases) {
        EXPECT_EQ(ToText(json), json.dump(-1, ' ', false, Json::error_handler_t::replace)) << json.type_name();
    }
}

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

TEST_F(Backend, BoundsWhatAnAccountAndTheAccountsOfAnHourStore) {
    const auto store = [](const Client& client, int type, size_t bytes) {
        const Json record = {{"dataType", type}, {"userDataValue", std::string(bytes, 'x')}};
        return client.Put("/UserData/UpdateUserData", Json::array({record}));
    };
    const Client ann = SignUp("ann");
    store(ann, 4, 600'000).Ok();
    EXPECT_THAT(store(ann, 9, 600'000), IsRefused("The account's data would be too large."));
    EXPECT_EQ(server->FindAccount("ann")->userData.size(), 1u);
    store(ann, 4, 100).Ok();
    store(ann, 9, 600'000).Ok();
    store(ann, 9, 700'000).Ok();

    constexpr size_t RECORD = 500'000;
    size_t storedThisHour = 700'100;
    std::optional<Answer> refusal;
    for (int index = 0; index < 40 && !refusal; ++index) {
        const Client player = SignUp(fmt::format("new{}", index));
        for (const int type : {0, 9}) {
            if (Answer answer = store(player, type, RECORD); answer.status == 200) {
                storedThisHour += RECORD;
            } else {
                refusal = answer;
            }
        }
    }
    ASSERT_TRUE(refusal.has_value());
    EXPECT_THAT(*refusal, IsRefused("The accounts made in this hour hold too much data."));
    EXPECT_LE(storedThisHour, 32u * 1024 * 1024);
    EXPECT_GT(storedThisHour, 32u * 1024 * 1024 - RECORD);

    Advance(1h);
    store(SignUp("next"), 9, RECORD).Ok();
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

TEST_F(Backend, KeepsTrackedEventsWithinTheirSizeDroppingTheOldest) {
    const Client tracker = {server->TrackingUrl(), "", options.trackingToken};
    const auto event = [](int number, size_t bytes) {
        return Json{{"name", fmt::format("Event{}", number)}, {"padding", std::string(bytes, 'x')}};
    };
    tracker.Post("", {{"events", {event(0, 10), event(1, 200'000), event(2, 10)}}}).Ok();
    EXPECT_THAT(server->TrackedEvents(), ElementsAre(HasSubstr("Event0"), HasSubstr("Event2")));

    constexpr int BATCHES = 10;
    constexpr int EVENTS_A_BATCH = 50;
    for (int batch = 0; batch < BATCHES; ++batch) {
        Json events = Json::array();
        for (int index = 0; index < EVENTS_A_BATCH; ++index) {
            events.push_back(event(batch * EVENTS_A_BATCH + index, 8'000));
        }
        tracker.Post("", {{"events", events}}).Ok();
    }
    const std::vector<std::string> kept = server->TrackedEvents();
    size_t bytes = 0;
    for (const std::string& text : kept) {
        bytes += text.size();
    }
    EXPECT_LE(bytes, 1024u * 1024);
    EXPECT_GT(bytes, 900u * 1024);
    EXPECT_THAT(kept.back(), HasSubstr(fmt::format("Event{}", BATCHES * EVENTS_A_BATCH - 1)));
}

/// A caller that writes its request by hand, as slowly as it likes, beginning with the request line.
class RawCaller {
public:
    RawCaller(int port, const std::string& requestLine) : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        Send(requestLine);
    }
    RawCaller(const RawCaller&) = delete;
    RawCaller& operator=(const RawCaller&) = delete;
    ~RawCaller() { close(socket); }

    /// False once the server has hung up.
    bool Send(const std::string& text) const {
        return ::send(socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }

    /// The first line of the answer, or what came of it within the time.
    std::string StatusLine(std::chrono::milliseconds time) const {
        SetTimeout(time);
        std::string answer;
        char byte = 0;
        while (::recv(socket, &byte, 1, 0) == 1 && byte != '\r') {
            answer += byte;
        }
        return answer;
    }

    /// All that the server sends until it hangs up, or within the time.
    std::string Rest(std::chrono::milliseconds time) const {
        SetTimeout(time);
        std::string answer;
        std::array<char, 64 * 1024> buffer{};
        for (ssize_t count = 0; (count = ::recv(socket, buffer.data(), buffer.size(), 0)) > 0;) {
            answer.append(buffer.data(), static_cast<size_t>(count));
        }
        return answer;
    }

    /// Whether the server closed the connection within the time.
    bool IsClosedWithin(std::chrono::milliseconds time) const {
        SetTimeout(time);
        char byte = 0;
        return ::recv(socket, &byte, 1, 0) >= 0;
    }

private:
    void SetTimeout(std::chrono::milliseconds time) const {
        timeval timeout = {.tv_sec = time.count() / 1000, .tv_usec = (time.count() % 1000) * 1000};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }

    int socket;
};

/// Sends a whole request for the caller's country and reads the first line of the answer.
std::string AskCountry(int port, const std::string& key, std::chrono::milliseconds time) {
    const RawCaller caller(port, fmt::format("GET /json?key={} HTTP/1.1\r\n", key));
    caller.Send("Host: 127.0.0.1\r\nConnection: close\r\n\r\n");
    return caller.StatusLine(time);
}

TEST_F(Backend, AnswersRightAwayWhileSlowCallersTrickleAndCutsThemOff) {
    // Many more than the server has threads, each sending a byte a second.
    constexpr int SLOW_CALLERS = 200;
    const std::string request = "POST /api/Account/UserLogin HTTP/1.1\r\nX-Slow: yes\r\n";
    std::vector<std::unique_ptr<RawCaller>> slow;
    for (int count = 0; count < SLOW_CALLERS; ++count) {
        slow.push_back(std::make_unique<RawCaller>(server->Port(), request.substr(0, 1)));
    }
    for (size_t round = 1; round <= 3; ++round) {
        for (const auto& caller : slow) {
            caller->Send(request.substr(round, 1));
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT(AskCountry(server->Port(), options.geolocationKey, 1s), testing::StartsWith("HTTP/1.1 200"));
        EXPECT_EQ(Stranger().Post("/Account/UserLogin", Credentials("nobody")).status, 404);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        std::this_thread::sleep_for(1s);
    }
    for (const auto& caller : slow) {
        EXPECT_TRUE(caller->IsClosedWithin(4s));
    }
}

TEST_F(Backend, ServesABurstOfCallersAtOnce) {
    constexpr int CALLERS = 64;
    std::vector<std::string> statusLines(CALLERS);
    std::vector<std::thread> callers;
    for (int index = 0; index < CALLERS; ++index) {
        callers.emplace_back(
            [&, index] { statusLines[index] = AskCountry(server->Port(), options.geolocationKey, 5s); });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    EXPECT_THAT(statusLines, testing::Each(testing::StartsWith("HTTP/1.1 200")));
}

/// The whole request of a login, as the game sends it.
std::string LoginRequest(const Json& credentials) {
    const std::string body = credentials.dump();
    return fmt::format("POST /api/Account/UserLogin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                       "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                       body.size(), body);
}

TEST_F(Backend, AnswersOthersWhileCallersLeaveLargeAnswersUnread) {
    // Each round asks at once for as many answers of almost a whole account's records, and takes none of them: it
    // hangs up at once, or after a while.
    constexpr int FLOODERS = 100;
    constexpr auto FLOOD_TIME = 4s;
    const Client ann = SignUp("ann");
    ann.Put("/UserData/UpdateUserData", Json::array({{{"dataType", 4}, {"userDataValue", std::string(900'000, 'x')}}}))
        .Ok();
    SignUp("bob");
    const std::string large = LoginRequest(Credentials("ann"));
    const std::string small = LoginRequest(Credentials("bob"));

    std::atomic<bool> isFlooding = true;
    std::thread flood([&] {
        const auto end = std::chrono::steady_clock::now() + FLOOD_TIME;
        for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
            std::vector<std::unique_ptr<RawCaller>> callers;
            for (int count = 0; count < FLOODERS; ++count) {
                callers.push_back(std::make_unique<RawCaller>(server->Port(), large));
            }
            if (round % 2 == 1) {
                std::this_thread::sleep_for(300ms);
            }
        }
        isFlooding = false;
    });
    int asked = 0;
    int failed = 0;
    while (isFlooding) {
        ++asked;
        const RawCaller caller(server->Port(), small);
        failed += caller.StatusLine(2s).starts_with("HTTP/1.1 200") ? 0 : 1;
    }
    flood.join();
    EXPECT_EQ(failed, 0) << "of " << asked;
}

TEST(BackendListener, KeepsWhatCallersLeaveUnreadWithinItsBoundNotInTheSystem) {
    // More large answers than the server keeps unsent, none of them read until all are made: the oldest are cut
    // off. Handed whole to the system instead, they would all arrive in the end, held where no bound counts them,
    // and copied there on the thread that every other caller waits for.
    constexpr size_t ANSWER_BYTES = 900 * 1024;
    constexpr int CALLERS = 60;
    const std::string body = fmt::format("\"{}\"", std::string(ANSWER_BYTES, 'x'));
    std::atomic<int> answered = 0;
    // One worker answers in the order they came.
    const Listener listener(0, 1, [&](const Request& request) -> std::optional<Response> {
        if (request.path == "/small") {
            return Response{Status::Ok, "{}"};
        }
        ++answered;
        return Response{Status::Ok, body};
    });
    const std::string large = "GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::vector<std::unique_ptr<RawCaller>> callers;
    for (int count = 0; count < CALLERS; ++count) {
        callers.push_back(std::make_unique<RawCaller>(listener.Port(), large));
    }
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         answered < CALLERS && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(answered, CALLERS);
    // Asked after all of theirs were made, so answered once theirs were taken for sending.
    EXPECT_THAT(RawCaller(listener.Port(), "GET /small HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
                    .StatusLine(2s),
                testing::StartsWith("HTTP/1.1 200"));

    std::vector<bool> isWhole;
    for (const auto& caller : callers) {
        const std::string answer = caller->Rest(5s);
        const size_t head = answer.find("\r\n\r\n");
        isWhole.push_back(head != std::string::npos && answer.substr(head + 4) == body);
    }
    // The server keeps 32 MB of unsent answers, and the system a little of each.
    const auto whole = std::ranges::count(isWhole, true);
    EXPECT_LE(whole, static_cast<std::ptrdiff_t>(32 * MAX_BODY_BYTES / ANSWER_BYTES) + 1);
    // The newest are those kept.
    EXPECT_TRUE(isWhole.back());
    EXPECT_FALSE(isWhole.front());
}

TEST(BackendListener, AnswersOthersWhileOneCallersRequestsAreSlow) {
    // A caller is told by its token, or without one by what it sends, as a login's credentials.
    struct Case {
        const char* name;
        std::string slow;
        std::string other;
    };
    const auto signedIn = [](const char* token) {
        return fmt::format("GET /api/User/GetUserData HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer {}\r\n"
                           "Connection: close\r\n\r\n",
                           token);
    };
    const std::vector<Case> cases = {
        {"tokens", signedIn("slow"), signedIn("other")},
        {"logins", LoginRequest({{"userId", "slow"}}), LoginRequest({{"userId", "other"}})},
    };
    constexpr int WORKERS = 4;
    // Many more than the workers, all at once.
    constexpr int SLOW_REQUESTS = 3 * WORKERS;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::mutex mutex;
        std::condition_variable released;
        bool isReleased = false;
        const Listener listener(0, WORKERS, [&](const Request& request) -> std::optional<Response> {
            if (request.authorization == "Bearer slow" || request.body.find("slow") != std::string::npos) {
                std::unique_lock lock(mutex);
                released.wait(lock, [&] { return isReleased; });
            }
            return Response{Status::Ok, "{}"};
        });
        std::vector<std::unique_ptr<RawCaller>> slow;
        for (int count = 0; count < SLOW_REQUESTS; ++count) {
            slow.push_back(std::make_unique<RawCaller>(listener.Port(), each.slow));
        }
        std::this_thread::sleep_for(100ms);
        EXPECT_THAT(RawCaller(listener.Port(), each.other).StatusLine(2s), testing::StartsWith("HTTP/1.1 200"));
        {
            const std::scoped_lock lock(mutex);
            isReleased = true;
        }
        released.notify_all();
        // The slow caller's requests are all answered in the end.
        for (const auto& caller : slow) {
            EXPECT_THAT(caller->StatusLine(5s), testing::StartsWith("HTTP/1.1 200"));
        }
    }
}

TEST_F(Backend, RefusesASecondServerOnTheSameFolder) {
    options.dataFolder = Paths::Data();
    Start();
    Options other = options;
    other.port = 0;
    try {
        const Server second(other);
        ADD_FAILURE() << "A second server started on the folder";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Another backend is running on"));
    }
    Start();
    EXPECT_NO_THROW(SignUp("ann"));
}

TEST_F(Backend, OnAFolderThatCannotBeWrittenFailsEachRequestAndTellsOnceUntilItCan) {
    options.dataFolder = Paths::Data();
    Start();
    const std::string token = SignUp("ann").token;
    server.reset();
    std::vector<std::string> told;
    options.onStorageFailure = [&](const std::string& failure) { told.push_back(failure); };
    std::optional<ReadOnlyFolder> readOnly(std::in_place, Paths::Data(), ReadOnlyFolder::Everything);
    Start();
    const Client ann = {server->ApiUrl(), "ann", token};
    // The lock file that the first server made keeps a second one off all the same.
    Options other = options;
    other.port = 0;
    EXPECT_THROW(Server{other}, std::runtime_error);
    for (int request = 0; request < 2; ++request) {
        EXPECT_EQ(ann.SetScore("LastSubmittedLevel", 40).status, 500);
    }
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told.front(), HasSubstr("backend.sqlite"));

    readOnly.reset();
    ann.SetScore("LastSubmittedLevel", 40).Ok();
    EXPECT_THAT(told, ElementsAre(testing::Not(testing::IsEmpty()), ""));
    Start();
    EXPECT_EQ(server->FindAccount("ann")->level, 41);
}

TEST_F(Backend, RefusesWhatNoHonestClientSends) {
    const Client ann = SignUp("ann");
    const auto setGold = [&](int operation, int amount) {
        return ann.Post("/Currency/AddUserCurrency",
                        {{"currencyId", GOLD}, {"currencyAmount", amount}, {"operationType", operation}});
    };
    setGold(1, 50).Ok();
    EXPECT_THAT(setGold(1, -1), IsRefused("The balance is too low."));
    EXPECT_THAT(setGold(0, -51), IsRefused("The balance is too low."));
    EXPECT_THAT(setGold(1, 1'000'051), IsRefused("More gold than any purchase gives."));
    EXPECT_THAT(setGold(0, 1'000'001), IsRefused("More gold than any purchase gives."));
    EXPECT_EQ(server->FindAccount("ann")->currencies[GOLD], 50);
    setGold(0, 1'000'000).Ok();
    setGold(1, 2'000'000).Ok();

    const auto buyPass = [&](const char* expiry) {
        return ann.Post("/ZudOriv/AddZudOrivPurchase", {{"expireDate", expiry}});
    };
    EXPECT_THAT(buyPass("2025-03-07T11:00:00Z"), IsRefused("The pass ends too soon."));
    EXPECT_THAT(buyPass("2025-03-07T12:00:30Z"), IsRefused("The pass ends too soon."));
    EXPECT_THAT(buyPass("2025-04-09T12:00:00Z"), IsRefused("The pass ends too late."));
    buyPass("2025-04-01T08:00:00Z").Ok();
    buyPass("2025-04-01T08:00:00Z").Ok();
    EXPECT_THAT(buyPass("2025-04-05T08:00:00Z"), IsRefused("bought already"));
    Advance(std::chrono::hours(24 * 26));
    buyPass("2025-05-01T08:00:00Z").Ok();
}

} // namespace
} // namespace backend::test
