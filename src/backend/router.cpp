/*
 * Takes a request to its response: the path picks an endpoint, which runs in a database
 * transaction while the gate is held, and exceptions become error statuses. The data folder has to
 * be locked before the database in it is opened. When either step fails, the server lives on and
 * the next transaction tries again, since the database pointer is still empty. The gate also
 * guards that pointer and the storage failure last told of; the special offers' pictures are
 * answered without it.
 */
#include "backend/router.h"

#include "backend/endpoints/groups.h"
#include "backend/model/schema.h"

#include <SQLiteCpp/Exception.h>
#include <fcntl.h>
#include <sys/file.h>

namespace backend {
namespace {

/// Where the special offers' template pictures are served, as static files.
constexpr const char* OFFER_TEMPLATES = "/offer_templates/";
/// The body of a failure that the server cannot blame on the request; the game matches its wording.
constexpr const char* SERVER_ERROR = "Error Occured. Try Again Later.";

constexpr std::array GROUPS = {
    AccountEndpoints,     UserEndpoints,        ProgressEndpoints, CurrencyEndpoints,       AvatarEndpoints,
    GameDataEndpoints,    TeamEndpoints,        MessageEndpoints,  LifeEndpoints,           SeasonPassEndpoints,
    TeamJourneyEndpoints, LeaderboardEndpoints, UnusedEndpoints,   OutsideServiceEndpoints,
};

// Keyed by path alone, so a path has one method. Emplace keeps the first entry, so of two
// endpoints with the same path the one from the earlier group in GROUPS counts.
std::map<std::string, Endpoint> IndexByPath() {
    std::map<std::string, Endpoint> endpoints;
    for (const auto group : GROUPS) {
        for (const Endpoint& endpoint : group()) {
            endpoints.emplace(endpoint.path, endpoint);
        }
    }
    return endpoints;
}

// The index is built at the first call and lives until the program ends, so the returned reference
// stays valid. A known path with the wrong method is refused just like an unknown one, while an
// endpoint listed without an answer function gets its own status.
const Endpoint& EndpointOf(const Request& request) {
    static const std::map<std::string, Endpoint> ENDPOINTS = IndexByPath();
    const auto found = ENDPOINTS.find(request.path);
    Require(found != ENDPOINTS.end() && found->second.method == request.method, Status::NotFound,
            "There is no such endpoint.");
    Require(found->second.answer != nullptr, Status::NotImplemented, "The stand-in does not serve this endpoint.");
    return found->second;
}

bool MeansUnwritable(int reason) {
    return reason == EROFS || reason == EPERM || reason == EACCES;
}

/// Claims the folder for this server: the lock file's descriptor, or -1 and why it cannot yet. Throws only when another
/// server holds it.
int LockFolder(const std::filesystem::path& folder, std::string& failure) {
    // An error here is not looked at: if the folder could not be made, the open below fails too
    // and gives the reason.
    std::error_code reportedByOpen;
    std::filesystem::create_directories(folder, reportedByOpen);
    const std::filesystem::path file = folder / "backend.lock";
    // O_CLOEXEC keeps a program started from this process from inheriting the descriptor, and with
    // it the lock. O_NOFOLLOW refuses a symbolic link in place of the file.
    int number = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (number < 0 && MeansUnwritable(errno)) {
        // A lock is taken as well through a file that may only be read, so a lock file that an earlier run made
        // keeps a second server off a folder that went read-only.
        number = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (number < 0) {
        failure = fmt::format("{} cannot be opened: {}", file.string(), std::strerror(errno));
        return -1;
    }
    // LOCK_NB makes this fail at once instead of waiting for the other server. The lock lasts as
    // long as the descriptor is open, so the caller has to keep what is returned.
    if (flock(number, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may overwrite errno.
        const int reason = errno;
        close(number);
        if (reason == EWOULDBLOCK) {
            throw std::runtime_error(fmt::format("Another backend is running on {}", folder.string()));
        }
        failure = fmt::format("{} cannot be locked: {}", file.string(), std::strerror(reason));
        return -1;
    }
    return number;
}

} // namespace

// The content is built from the member, as `given` has been moved from by then. Claiming the
// folder here lets a second server fail at its construction; any other trouble is only reported,
// and OpenDatabase tries again.
Router::Router(Options given) : options(std::move(given)), content(std::make_unique<Content>(options)) {
    if (!options.dataFolder.empty()) {
        std::string failure;
        if (const int lock = LockFolder(options.dataFolder, failure); lock >= 0) {
            folderLock.emplace(lock);
        } else {
            ReportStorage(failure);
        }
    }
}

Router::~Router() {
    // What it told of ends with it.
    if (!storageFailure.empty() && options.onStorageFailure) {
        options.onStorageFailure("");
    }
}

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
        // The answer is filled inside the transaction, but becomes text only after the transaction
        // and the gate are left, so that other requests need not wait for that.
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
        return {Status::ServerError, SERVER_ERROR};
    }
}

// The gate is entered before the database is looked at, so that two threads cannot both open it.
// The rules see whole milliseconds since the epoch: a clock at 1000.7 with an offset of -500 gives
// 500.
void Router::InTransaction(const std::function<void(const World&)>& work) {
    const Gate::Inside inside(gate);
    if (!database) {
        database = OpenDatabase();
    }
    const auto now = std::chrono::floor<std::chrono::milliseconds>(options.clock()) + clockOffset.load();
    database->InTransaction([&] { work({*database, *content, options, now.time_since_epoch().count()}); });
}

std::unique_ptr<Database> Router::OpenDatabase() {
    if (options.dataFolder.empty()) {
        return std::make_unique<Database>("", SCHEMA);
    }
    std::string failure;
    // Empty only if no earlier attempt got the lock. Once taken it is kept, even if opening the
    // database then fails, so later attempts repeat only the opening.
    if (!folderLock) {
        if (const int lock = LockFolder(options.dataFolder, failure); lock >= 0) {
            folderLock.emplace(lock);
        }
    }
    if (folderLock) {
        try {
            auto opened = std::make_unique<Database>(options.DatabaseFile(), SCHEMA, options.onDamagedFileSetAside);
            ReportStorage("");
            return opened;
        } catch (const SQLite::Exception& error) {
            failure = error.what();
        } catch (const std::system_error& error) {
            failure = error.what();
        }
    }
    // Told once, not at each request.
    ReportStorage(failure);
    throw Refusal(Status::ServerError, SERVER_ERROR);
}

void Router::ReportStorage(const std::string& failure) {
    // Passes on only a change between failing and working. After "A", a failure "B" is dropped and
    // "A" stays stored; an empty text then reports the recovery. A first opening that succeeds
    // reports nothing.
    if (failure.empty() == storageFailure.empty()) {
        return;
    }
    storageFailure = failure;
    if (failure.empty()) {
        fmt::print(stderr, "Backend: its data can be kept again.\n");
    } else {
        fmt::print(stderr,
                   "Backend: its data cannot be kept, so it answers with errors and tries again at each "
                   "request: {}\n",
                   failure);
    }
    if (options.onStorageFailure) {
        options.onStorageFailure(failure);
    }
}

} // namespace backend
