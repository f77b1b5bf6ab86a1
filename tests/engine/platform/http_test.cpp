/*
 * Sends requests to a local peer with canned answers and checks what the awaiting coroutine gets
 * back. An answer passes through two stages: it arrives while the test waits, but is handed over
 * only when a frame runs. Refused requests and failed connections come back the same way, as a
 * response with an error text, not as an exception.
 */
#include "engine/platform/http.h"

#include "support/frames.h"
#include "support/peer.h"

namespace {

using testing::HasSubstr;

// The request is taken by value because the coroutine outlives the call and its temporaries; the
// response pointed to must live until the answer arrives or the run ends.
Task Receive(HttpRequest request, std::optional<HttpResponse>* response) {
    *response = co_await Http::Send(request);
}

HttpResponse Exchange(const HttpRequest& request) {
    std::optional<HttpResponse> response;
    Receive(request, &response);
    Http::WaitForAnswers();
    EXPECT_FALSE(response) << "An answer must wait for the frame";
    RunFrames();
    return response.value();
}

TEST(Http, SendsTheRequestAndDeliversTheAnswer) {
    Peer peer;
    auto sent = peer.Answer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi");
    const HttpResponse response =
        Exchange({.method = "PUT", .url = peer.url, .headers = {{"version", "3.4.0"}}, .body = "{}"});
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.body, "hi");
    EXPECT_THAT(sent.get(), testing::AllOf(testing::StartsWith("PUT /path?key=secret "),
                                           HasSubstr("version: 3.4.0\r\n"), testing::EndsWith("\r\n\r\n{}")));
}

TEST(Http, AnErrorStatusKeepsItsBody) {
    Peer peer;
    const auto sent = peer.Answer("HTTP/1.1 401 Unauthorized\r\nContent-Length: 2\r\n\r\nno");
    const HttpResponse response = Exchange({.url = peer.url});
    EXPECT_EQ(response.result, HttpResult::ProtocolError);
    EXPECT_EQ(response.status, 401);
    EXPECT_EQ(response.body, "no");
    EXPECT_EQ(response.error, "HTTP/1.1 401 Unauthorized");
}

TEST(Http, ABrokenAnswerOrNoneIsAConnectionError) {
    Peer peer;
    // The second answer promises 9 bytes and sends 3, and the partial body is dropped. The third
    // shows that a redirect is not followed.
    for (const char* answer : {"", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\ncut",
                               "HTTP/1.1 302 Found\r\nLocation: http://example.invalid/\r\n\r\n"}) {
        const auto sent = peer.Answer(answer);
        const HttpResponse response = Exchange({.url = peer.url});
        EXPECT_EQ(response.result, HttpResult::ConnectionError) << answer;
        EXPECT_EQ(response.body, "");
    }
    EXPECT_THAT(Exchange({.url = peer.url, .timeoutSeconds = 0.05f}).error, HasSubstr("Timeout"));
}

TEST(Http, UnsafeRequestsAreNeverSent) {
    // Plain HTTP is for the local machine only, and the host must match as a whole: in the third
    // address localhost is merely a user name before the real host.
    for (const char* url : {"http://example.invalid/", "http://127.0.0.1.example.invalid/",
                            "http://localhost@example.invalid/", "file:///etc/passwd", "127.0.0.1", ""}) {
        EXPECT_THAT(Exchange({.url = url}).error, HasSubstr("must be HTTPS")) << url;
    }
    EXPECT_THAT(Exchange({.url = "http://localhost/", .headers = {{"a", "b\r\nc: d"}}}).error, HasSubstr("line break"));
}

TEST(Http, ARunMayEndWithARequestInFlight) {
    const Peer silent;
    std::optional<HttpResponse> response;
    Receive({.url = silent.url}, &response);
    RunFrames();
    EXPECT_EQ(Http::InFlight(), 1);
    FrameLoop::EndRun();
    EXPECT_EQ(Http::InFlight(), 0);
    EXPECT_FALSE(response);
}

} // namespace
