// Any raw request, as a client on the loopback could send it, for the backend's router: method and target on the first
// line, then headers, a blank line and the body. The router must answer each with a status of its own choice: never
// throw, never fail with 500, and give JSON with every 200.
//
// The server keeps its state between inputs, in a database in a temporary folder, so that one input can act on what an
// earlier one made. One player exists from the start. These words in an input stand for what a fuzzer could not guess:
// $USER for that player's id, $PASSWORD for its password, $TOKEN for its bearer token and $KEY for the client key.

#include "backend/router.h"
#include "engine/core/crypto.h"
#include "engine/platform/paths.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view PLAYER_ID = "fuzz-player";
/// Each request moves the server's clock on by this much, so that what falls due with time is reached too.
constexpr std::chrono::minutes STEP_PER_REQUEST{7};

struct Backend {
    std::filesystem::path folder;
    std::unique_ptr<backend::Router> router;
    std::vector<std::pair<std::string, std::string>> words;
    std::chrono::system_clock::time_point now = std::chrono::sys_days(
        std::chrono::year_month_day(std::chrono::year(2024), std::chrono::month(3), std::chrono::day(1)));
};

Backend& Server() {
    static Backend server;
    return server;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Server().folder, ignored);
}

std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zubzorph-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("No temporary folder can be made");
    }
    return pattern;
}

std::string Replace(std::string text, std::string_view word, std::string_view meaning) {
    for (size_t at = text.find(word); at != text.npos; at = text.find(word, at + meaning.size())) {
        text.replace(at, word.size(), meaning);
    }
    return text;
}

/// Splits a raw request the way the listener's library does, and decodes its path and query.
backend::Request Parse(const std::string& raw) {
    backend::Request request;
    const size_t headersEnd = raw.find("\n\n") != raw.npos ? raw.find("\n\n") : raw.size();
    std::istringstream head(raw.substr(0, headersEnd));
    request.body = headersEnd < raw.size() ? raw.substr(headersEnd + 2) : "";

    std::string line;
    std::getline(head, line);
    std::istringstream requestLine(line);
    std::string target;
    requestLine >> request.method >> target;
    const size_t question = target.find('?');
    request.path = httplib::detail::decode_url(target.substr(0, question), false);
    if (question != target.npos) {
        httplib::Params query;
        httplib::detail::parse_query_text(target.substr(question + 1), query);
        request.query.insert(query.begin(), query.end());
    }

    const std::pair<std::string_view, std::string*> headers[] = {
        {"authorization:", &request.authorization}, {"save-id:", &request.saveId}, {"save-count:", &request.saveCount}};
    while (std::getline(head, line)) {
        for (const auto& [name, target] : headers) {
            if (line.size() >= name.size() &&
                std::equal(name.begin(), name.end(), line.begin(),
                           [](char expected, char given) { return expected == std::tolower(given); })) {
                const size_t value = line.find_first_not_of(' ', name.size());
                *target = value == line.npos ? "" : line.substr(value);
            }
        }
    }
    return request;
}

[[noreturn]] void Fail(std::string_view what, const backend::Request& request, const backend::Response& response) {
    fmt::print(stderr, "{}\n  {} {}\n  answer {}: {}\n", what, request.method, request.path,
               static_cast<int>(response.status), response.body);
    std::abort();
}

backend::Response Answer(const backend::Request& request) {
    Backend& server = Server();
    server.now += STEP_PER_REQUEST;
    const backend::Response response = server.router->Answer(request);
    if (response.status == backend::Status::ServerError) {
        Fail("The backend failed on a request", request, response);
    }
    if (response.status == backend::Status::Ok && !nlohmann::json::accept(response.body)) {
        Fail("The backend answered 200 without JSON", request, response);
    }
    return response;
}

/// The player whose id, password and token inputs can use.
void CreatePlayer(backend::Options& options) {
    Backend& server = Server();
    const std::string password = Crypto::ToBase64(Crypto::EncryptSalted(PLAYER_ID, options.passPhrase));
    const nlohmann::json body = {{"userId", PLAYER_ID},      {"secretKey", options.clientKey},
                                 {"userPassword", password}, {"nickName", "Fuzz"},
                                 {"avatarId", 101},          {"countryCode", "US"},
                                 {"language", "en"},         {"email", ""}};
    const backend::Response created = Answer({"POST", "/api/Account/CreateAccount", {}, "", body.dump()});
    if (created.status != backend::Status::Ok) {
        throw std::runtime_error("The fuzzing player cannot be created: " + created.body);
    }
    server.words = {
        {"$USER", std::string(PLAYER_ID)},
        {"$PASSWORD", password},
        {"$TOKEN", nlohmann::json::parse(created.body).at("entityToken").get<std::string>()},
        {"$KEY", options.clientKey},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Backend& server = Server();
    backend::Options options = backend::Options::FromAssets(Paths::Assets(), Paths::Baked());
    server.folder = MakeFolder();
    std::atexit(RemoveFolder);
    options.dataFolder = server.folder;
    options.clock = [] { return Server().now; };
    server.router = std::make_unique<backend::Router>(options);
    CreatePlayer(options);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string raw = Replace(std::string(reinterpret_cast<const char*>(data), size), "\r\n", "\n");
    for (const auto& [word, meaning] : Server().words) {
        raw = Replace(std::move(raw), word, meaning);
    }
    Answer(Parse(raw));
    return 0;
}
