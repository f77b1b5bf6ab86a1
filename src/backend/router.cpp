#include "backend/router.h"

#include "backend/endpoints/groups.h"
#include "backend/model/schema.h"

#include <fcntl.h>
#include <sys/file.h>

namespace backend {
namespace {

/// Where the special offers' template pictures are served, as static files.
constexpr const char* OFFER_TEMPLATES = "/offer_templates/";

constexpr std::array GROUPS = {
    AccountEndpoints,     UserEndpoints,        ProgressEndpoints, CurrencyEndpoints,       AvatarEndpoints,
    GameDataEndpoints,    TeamEndpoints,        MessageEndpoints,  LifeEndpoints,           SeasonPassEndpoints,
    TeamJourneyEndpoints, LeaderboardEndpoints, UnusedEndpoints,   OutsideServiceEndpoints,
};

std::map<std::string, Endpoint> IndexByPath() {
    std::map<std::string, Endpoint> endpoints;
    for (const auto group : GROUPS) {
        for (const Endpoint& endpoint : group()) {
            endpoints.emplace(endpoint.path, endpoint);
        }
    }
    return endpoints;
}

const Endpoint& EndpointOf(const Request& request) {
    static const std::map<std::string, Endpoint> ENDPOINTS = IndexByPath();
    const auto found = ENDPOINTS.find(request.path);
    Require(found != ENDPOINTS.end() && found->second.method == request.method, Status::NotFound,
            "There is no such endpoint.");
    Require(found->second.answer != nullptr, Status::NotImplemented, "The stand-in does not serve this endpoint.");
    return found->second;
}

int LockFolder(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return -1;
    }
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "backend.lock";
    const int number = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (number < 0) {
        throw std::runtime_error(fmt::format("The backend cannot open {}: {}", file.string(), std::strerror(errno)));
    }
    if (flock(number, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        close(number);
        throw std::runtime_error(
            reason == EWOULDBLOCK
                ? fmt::format("Another backend is running on {}", folder.string())
                : fmt::format("The backend cannot lock {}: {}", file.string(), std::strerror(reason)));
    }
    return number;
}

} // namespace

Router::Router(Options given)
    : options(std::move(given)), folderLock(LockFolder(options.dataFolder)),
      content(std::make_unique<Content>(options)) {}

Router::~Router() = default;

Response Router::Answer(const Request& request) {
    try {
        if (request.method == "GET" && request.path.starts_with(OFFER_TEMPLATES)) {
            const std::optional<std::string> picture =
                content->OfferPicture(std::string_view(request.path).substr(std::string_view(OFFER_TEMPLATES).size()));
            Require(picture.has_value(), Status::NotFound, "There is no such picture.");
            return {Status::Ok, *picture};
        }
        const Endpoint& endpoint = EndpointOf(request);
        Require(request.body.size() <= MAX_BODY_BYTES, Status::PayloadTooLarge, "The body is too large.");
        Json answer;
        InTransaction([&](const World& world) {
            Call call(world, request);
            if (endpoint.access == Access::SignedIn) {
                call.SignIn();
            }
            answer = endpoint.answer(call);
        });
        return {Status::Ok, ToText(answer)};
    } catch (const Refusal& refusal) {
        return {refusal.status, refusal.what()};
    } catch (const std::exception& error) {
        fmt::print(stderr, "Backend: {} failed: {}\n", request.path, error.what());
        return {Status::ServerError, "Error Occured. Try Again Later."};
    }
}

void Router::InTransaction(const std::function<void(const World&)>& work) {
    const std::scoped_lock lock(mutex);
    if (!database) {
        const bool isStored = !options.dataFolder.empty();
        database = std::make_unique<Database>(isStored ? options.dataFolder / "backend.sqlite" : "", SCHEMA,
                                              options.onDamagedFileSetAside);
    }
    const auto now = std::chrono::floor<std::chrono::milliseconds>(options.clock()) + clockOffset.load();
    database->InTransaction([&] { work({*database, *content, options, now.time_since_epoch().count()}); });
}

} // namespace backend
