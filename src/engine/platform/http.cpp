/*
 * Runs web requests on libcurl's multi interface without a thread of its own. `Send` puts a
 * `Transfer` into the client's list and returns its task; `Pump` lets curl work and stores
 * finished results, and the frame hook hands answers to the waiting tasks. A refused request takes
 * the same path, but counts as answered from the start. Curl holds pointers into each transfer, so
 * a transfer must keep its address from sending to delivery; std::list, also when splicing,
 * guarantees that.
 */
#include "engine/platform/http.h"

#include <arpa/inet.h>

#include <curl/curl.h>

#include "engine/core/frame_loop.h"
#include "engine/core/numbers.h"
#include "engine/core/per_run.h"
#include "engine/core/strings.h"

namespace Http {
namespace {

constexpr size_t MAX_BODY_SIZE = 32 * 1024 * 1024;
constexpr int FIRST_ERROR_STATUS = 400;
constexpr long MAX_REDIRECTS = 5;
constexpr int POLL_MILLISECONDS = 100;

// Makes a C release function part of the type, so that an `Owned` handle needs no stored function
// pointer. std::unique_ptr does not call it for null.
template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};

template <class Handle, auto Release>
using Owned = std::unique_ptr<Handle, Releaser<Release>>;

/// Empty for a malformed address. It is read by the parser that the transfer will use, so the two cannot disagree.
std::string PartOf(const std::string& url, CURLUPart part) {
    const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        curl_url_get(parsed.get(), part, &text, 0);
    }
    // Frees curl's copy on leaving, after the returned string has been built from it.
    const Owned<char, curl_free> guard(text);
    return text ? text : "";
}

/// Why a request must not be sent, if there is a reason. It never quotes the address, whose query may hold a key.
std::optional<std::string> Refusal(const HttpRequest& request) {
    const std::string scheme = PartOf(request.url, CURLUPART_SCHEME);
    if (scheme != "https" && !(scheme == "http" && IsLoopback(request.url))) {
        return "The address must be HTTPS, or HTTP on this machine";
    }
    for (const auto& [name, value] : request.headers) {
        // A line break would end the header early and turn the rest of its text into another
        // header.
        if ((name + value).find_first_of("\r\n") != std::string::npos) {
            return "A header holds a line break";
        }
    }
    return std::nullopt;
}

/// One request from its sending to its answer.
class Transfer {
public:
    Transfer(CURLM* multi, const HttpRequest& request) : multi(multi) {
        if (const auto refusal = Refusal(request)) {
            // Without an easy handle the transfer already counts as answered. The response keeps
            // its default result, ConnectionError, and goes out with the next delivery.
            response.error = *refusal;
            return;
        }
        easy.reset(curl_easy_init());
        SetRoute(request.url);
        SetContent(request);
        SetReceivers();
        // Curl takes 0 as no limit at all, so the time is rounded up: 0.0004 seconds become 1
        // millisecond, not 0.
        Set(CURLOPT_TIMEOUT_MS, long{Numbers::CeilToInt(request.timeoutSeconds * 1000)});
        curl_multi_add_handle(multi, easy.get());
    }

    ~Transfer() { Close(); }

    // The easy handle exists just as long as the request is under way; `Close` drops it, which
    // marks the answer as ready for delivery.
    bool IsAnswered() const { return !easy; }
    bool Uses(const CURL* handle) const { return easy.get() == handle; }

    void Finish(CURLcode code) {
        long status = 0;
        // Must come before `Close`, which frees the handle that holds the status.
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        Close();
        if (code != CURLE_OK) {
            // Replaces the whole response, so that a part of a body received before the failure is
            // dropped and the status is 0.
            response = {.error = curl_easy_strerror(code)};
            return;
        }
        // A status of 399 is still a success and 400 is not. The body is kept either way, since
        // servers often explain an error there.
        const bool failed = status >= FIRST_ERROR_STATUS;
        response.status = static_cast<int>(status);
        response.result = failed ? HttpResult::ProtocolError : HttpResult::Success;
        response.error = failed ? statusLine : "";
    }

    TaskOf<HttpResponse> Answer() { return completion.GetTask(); }
    void Deliver() { completion.Complete(std::move(response)); }

private:
    void Set(CURLoption option, auto value) { curl_easy_setopt(easy.get(), option, value); }

    void SetRoute(const std::string& url) {
        Set(CURLOPT_URL, url.c_str());
        // Keeps curl from using signals for its time-outs, which would affect the whole process.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        // A redirect may lead to HTTPS only, even when the first address was plain HTTP on this
        // machine.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
        if (IsLoopback(url)) {
            // The asterisk turns off proxies for all hosts, including one set in the environment,
            // as a proxy could not reach this machine's own loopback address.
            Set(CURLOPT_NOPROXY, "*");
            // A kept connection saves nothing here, and would occupy one of the local server's few threads.
            Set(CURLOPT_FORBID_REUSE, 1L);
        }
    }

    void SetContent(const HttpRequest& request) {
        if (request.method != "GET") {
            // The size must be set before the body, because curl copies that many bytes at once.
            // It has to copy: the request is gone when the transfer runs.
            Set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            Set(CURLOPT_COPYPOSTFIELDS, request.body.data());
            // Setting a body makes the request a POST; this puts the caller's method in its place.
            Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        // Or curl would ask for permission before it sends a large body.
        AddHeader("Expect:");
        for (const auto& [name, value] : request.headers) {
            AddHeader(name + ": " + value);
        }
        // Curl keeps this pointer and does not copy the list, so `headers` must outlive the easy
        // handle.
        Set(CURLOPT_HTTPHEADER, headers.get());
    }

    void AddHeader(const std::string& line) { headers.reset(curl_slist_append(headers.release(), line.c_str())); }

    void SetReceivers() {
        Set(CURLOPT_WRITEFUNCTION, ReceiveBody);
        Set(CURLOPT_WRITEDATA, &response.body);
        Set(CURLOPT_HEADERFUNCTION, ReceiveHeader);
        Set(CURLOPT_HEADERDATA, &statusLine);
    }

    static size_t ReceiveBody(char* bytes, size_t, size_t count, void* target) {
        auto& body = *static_cast<std::string*>(target);
        // An answer of exactly the limit passes. One byte more makes curl end the transfer with an
        // error, which `Finish` reports.
        if (body.size() + count > MAX_BODY_SIZE) {
            return CURL_WRITEFUNC_ERROR;
        }
        body.append(bytes, count);
        return count;
    }

    static size_t ReceiveHeader(char* bytes, size_t, size_t count, void* target) {
        // After redirects there is a status line for each answer; each overwrites the one before,
        // so the last one stays.
        if (const std::string_view line(bytes, count); line.starts_with("HTTP/")) {
            *static_cast<std::string*>(target) = Strings::Trim(line);
        }
        return count;
    }

    void Close() {
        if (easy) {
            // Curl wants a handle taken out of its multi handle before it is freed.
            curl_multi_remove_handle(multi, easy.get());
            easy.reset();
        }
    }

    CURLM* multi;
    // Declared before `easy`, and so destroyed after it.
    Owned<curl_slist, curl_slist_free_all> headers;
    Owned<CURL, curl_easy_cleanup> easy;
    std::string statusLine;
    HttpResponse response;
    TaskCompletion<HttpResponse> completion;
};

class Client {
public:
    TaskOf<HttpResponse> Send(const HttpRequest& request) {
        if (!multi) {
            multi.reset(curl_multi_init());
        }
        return transfers.emplace_back(multi.get(), request).Answer();
    }

    // Leaves out refused requests and answers that wait for delivery.
    int InFlight() const { return static_cast<int>(std::ranges::count(transfers, false, &Transfer::IsAnswered)); }

    void WaitForAnswers() {
        for (Pump(); InFlight() > 0; Pump()) {
            // Sleeps until a connection has news, for 100 milliseconds at most. The multi handle
            // exists here, as a request in flight implies an earlier `Send`.
            curl_multi_poll(multi.get(), nullptr, 0, POLL_MILLISECONDS, nullptr);
        }
    }

    /// In the order of sending, so that a run replays. The callers may send again meanwhile.
    void DeliverAnswers() {
        Pump();
        // Ready transfers move to a list of their own before any task completes, so a request sent
        // by a caller meanwhile joins `transfers` and waits for a later delivery, even if it is
        // refused at once.
        std::list<Transfer> answered;
        for (auto next = transfers.begin(); next != transfers.end();) {
            // Steps on before the splice, since the iterator follows its element into the other
            // list.
            if (const auto transfer = next++; transfer->IsAnswered()) {
                answered.splice(answered.end(), transfers, transfer);
            }
        }
        std::ranges::for_each(answered, &Transfer::Deliver);
    }

private:
    void Pump() {
        // Also covers the time before the first `Send`, when there is no multi handle yet.
        if (transfers.empty()) {
            return;
        }
        int remaining = 0;
        curl_multi_perform(multi.get(), &remaining);
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &remaining)) {
            const auto isItsTransfer = [message](const Transfer& each) { return each.Uses(message->easy_handle); };
            // The search always succeeds: a handle leaves the multi handle when its transfer
            // closes or is destroyed. The result is passed by value because `Finish` removes the
            // handle, after which the message is no longer valid.
            std::ranges::find_if(transfers, isItsTransfer)->Finish(message->data.result);
        }
    }

    // Declared before `transfers`, so that the transfers are destroyed first and can still take
    // themselves out of it.
    Owned<CURLM, curl_multi_cleanup> multi;
    std::list<Transfer> transfers;
};

PerRun<Client> client;

const FrameHook deliveryHook(Phase::Platform, [] { client->DeliverAnswers(); });

} // namespace

TaskOf<HttpResponse> Send(HttpRequest request) {
    return client->Send(request);
}

TaskOf<HttpResponse> Get(std::string url) {
    return Send({.url = std::move(url)});
}

int InFlight() {
    return client->InFlight();
}

void WaitForAnswers() {
    client->WaitForAnswers();
}

bool IsLoopback(const std::string& url) {
    const std::string host = PartOf(url, CURLUPART_HOST);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) {
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    }
    // Curl gives an IPv6 host with its brackets. The whole host must match, so
    // "localhost.example.com" does not pass.
    return host == "localhost" || host == "[::1]";
}

} // namespace Http
