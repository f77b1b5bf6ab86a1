#include "backend/core/listener.h"

#include "engine/platform/file_descriptor.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <charconv>
#include <condition_variable>
#include <deque>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

/// All the time that a caller has to send its whole request, however it spreads it out.
constexpr std::chrono::seconds REQUEST_TIME{5};
/// All the time that a caller has to take its whole answer.
constexpr std::chrono::seconds ANSWER_TIME{10};
/// Of the files that the process may open, those kept for its own use (the database, logs, and in the game its
/// assets and its own connections) and not taken by callers. A caller beyond the rest takes the place of the oldest
/// unfinished request. A connection that waits costs little else, so idle callers by the thousand keep no one out.
constexpr size_t RESERVED_FILES = 256;
/// Far more than the game and a few players keep open at once, however low the file limit is.
constexpr size_t MIN_CONNECTIONS = 512;
/// What unfinished requests may hold together before the oldest of them is dropped: many of the largest honest one.
constexpr size_t MAX_GATHERED_BYTES = 64 * MAX_BODY_BYTES;
/// What answers that their callers have not yet taken may hold together before the oldest of them is dropped: many
/// of the largest answer, a whole account's records.
constexpr size_t MAX_UNSENT_BYTES = 32 * MAX_BODY_BYTES;
/// What the system may hold of an answer that its caller has not yet taken. Left to itself it takes megabytes a
/// connection, so that a large answer went to it whole: copied at once on the thread that every caller waits for
/// (under a burst of them, tens of milliseconds in which nobody was let in), and then held where the bound above does
/// not count it. A few of loopback's largest segments still keep a reading caller's answer flowing at full speed.
constexpr int SEND_BUFFER_BYTES = 128 * 1024;
/// How much the answers made since memory was last handed back to the system may have held before it is handed back
/// again, once no answer is under way: as much as the largest one.
constexpr size_t RETURNED_AFTER_BYTES = MAX_BODY_BYTES;
/// A head that has not ended by this size is handed on as it is, for the library to refuse.
constexpr size_t MAX_HEAD_BYTES = 64 * 1024;
constexpr size_t READ_BYTES = 16 * 1024;
/// How long a caller may take over its request before it can be dropped to let in another: honest ones send at once.
constexpr std::chrono::seconds PROMPT_REQUEST_TIME{1};
/// How long no one is let in while the process can open no more files, or holds all the connections it keeps and
/// none of them is slow.
constexpr std::chrono::milliseconds FULL_PAUSE{100};
constexpr int MAX_EVENTS = 64;
/// How many of one caller's requests the workers take at once. Requests are answered one at a time behind the data's
/// lock, so a third gains that caller nothing, while a flood of one caller's costly requests taking every worker would
/// leave everyone else's waiting behind all of them.
constexpr int MAX_UNDER_WAY_A_CALLER = 2;

constexpr std::string_view HEAD_END = "\r\n\r\n";
constexpr std::string_view LINE_END = "\r\n";
constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

/// The ids under which the poller reports what is not a caller's connection.
constexpr std::uint64_t LISTENING = 0;
constexpr std::uint64_t WOKEN = std::numeric_limits<std::uint64_t>::max();

/// Whether a worker's request was answered by hanging up.
thread_local bool isHungUp = false;

bool IsSameText(std::string_view one, std::string_view other) {
    return std::ranges::equal(one, other, [](char left, char right) {
        return std::tolower(static_cast<unsigned char>(left)) == std::tolower(static_cast<unsigned char>(right));
    });
}

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// What the head of a request says of the rest.
struct Head {
    /// With its blank line.
    size_t size = 0;
    size_t bodySize = 0;
    bool expectsContinue = false;
    /// Of the first Authorization header's value.
    std::optional<size_t> authorizationHash;
};

/// Reads the headers as the library does: names in any case, the first length counts, and one that does not parse, or
/// that is larger than the library takes, stands for no body, so that the library answers at once.
Head ReadHead(std::string_view head) {
    Head result = {.size = head.size()};
    bool hasLength = false;
    for (size_t start = head.find(LINE_END) + LINE_END.size(); start < head.size();) {
        const size_t end = head.find(LINE_END, start);
        const std::string_view line = head.substr(start, end - start);
        start = end + LINE_END.size();
        const size_t colon = line.find(':');
        if (colon == line.npos) {
            continue;
        }
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (IsSameText(name, "Content-Length") && !hasLength) {
            hasLength = true;
            const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), result.bodySize);
            if (error != std::errc() || result.bodySize > MAX_BODY_BYTES) {
                result.bodySize = 0;
            }
        } else if (IsSameText(name, "Expect")) {
            result.expectsContinue = IsSameText(value, "100-continue");
        } else if (IsSameText(name, "Authorization") && !result.authorizationHash) {
            result.authorizationHash = std::hash<std::string_view>()(value);
        }
    }
    return result;
}

/// Who asks, as far as a whole request tells: its token, or without one what it sends, as a login's credentials.
size_t CallerOf(std::string_view request, const Head& head) {
    if (head.authorizationHash) {
        return *head.authorizationHash;
    }
    return std::hash<std::string_view>()(request.substr(std::min(head.size, request.size())));
}

struct Peer {
    std::string ip;
    int port = 0;
};

/// What the library parses a whole request from, and writes its answer into; it has no socket.
class MemoryStream : public httplib::Stream {
public:
    MemoryStream(std::string_view request, std::string& answer, const Peer& peer, int localPort)
        : request(request), answer(answer), peer(peer), localPort(localPort) {}

    bool is_readable() const override { return at < request.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* destination, size_t size) override {
        const size_t count = std::min(size, request.size() - at);
        std::copy_n(request.data() + at, count, destination);
        at += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* source, size_t size) override {
        answer.append(source, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = peer.ip;
        port = peer.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = Listener::HOST;
        port = localPort;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    std::string_view request;
    std::string& answer;
    const Peer& peer;
    int localPort;
    size_t at = 0;
};

/// Leaves the library only plain bodies of a stated length to read, the only kind that is gathered, and nothing to
/// compress. Without a length it would wait for the body of a POST that has none. Whether to go on is said before.
void KeepPlain(httplib::Request& request) {
    for (const char* header : {"Transfer-Encoding", "Content-Encoding", "Content-Type", "Accept-Encoding", "Expect"}) {
        request.headers.erase(header);
    }
    request.ranges.clear();
    if (!request.has_header("Content-Length")) {
        request.set_header("Content-Length", "0");
    }
}

int Listen(int wantedPort) {
    const int number = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int enabled = 1;
    sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(wantedPort)), .sin_addr = {}};
    inet_pton(AF_INET, Listener::HOST, &address.sin_addr);
    // Without SO_REUSEPORT a second server cannot share the port.
    const bool isListening =
        number >= 0 && setsockopt(number, SOL_SOCKET, SO_REUSEADDR, &enabled, sizeof enabled) == 0 &&
        bind(number, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(number, SOMAXCONN) == 0;
    if (!isListening) {
        const int reason = errno;
        if (number >= 0) {
            close(number);
        }
        throw std::runtime_error(
            fmt::format("The backend cannot listen on {}:{}: {}", Listener::HOST, wantedPort, std::strerror(reason)));
    }
    return number;
}

size_t MaxConnections() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return MIN_CONNECTIONS;
    }
    return std::max<size_t>(MIN_CONNECTIONS, limit.rlim_cur - std::min<size_t>(limit.rlim_cur, RESERVED_FILES));
}

int PortOf(int socket) {
    sockaddr_in address = {};
    socklen_t size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

} // namespace

/// Uses the library only to read a whole request and to write its answer.
class Listener::HttpServer : httplib::Server {
public:
    HttpServer(int wantedPort, int workerCount, Listener::Handler answer)
        : handler(std::move(answer)), maxConnections(MaxConnections()), listening(Listen(wantedPort)),
          poller(epoll_create1(EPOLL_CLOEXEC)), woken(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        if (!poller.IsOpen() || !woken.IsOpen()) {
            throw std::runtime_error(fmt::format("The backend cannot wait for callers: {}", std::strerror(errno)));
        }
        const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        };
        Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
        set_payload_max_length(MAX_BODY_BYTES);
        port = PortOf(listening.Number());
        Watch(listening.Number(), LISTENING, EPOLLIN);
        Watch(woken.Number(), WOKEN, EPOLLIN);

        for (int count = 0; count < workerCount; ++count) {
            workers.emplace_back([this] { Work(); });
        }
        gatherer = std::thread([this] { Gather(); });
    }

    ~HttpServer() override {
        {
            const std::scoped_lock lock(mutex);
            isStopping = true;
        }
        jobAdded.notify_all();
        Wake();
        gatherer.join();
        for (std::thread& worker : workers) {
            worker.join();
        }
    }

    int port = 0;

private:
    enum class Stage { Reading, Answering, Writing };

    struct Connection {
        int socket = -1;
        Stage stage = Stage::Reading;
        Clock::time_point deadline;
        Peer peer;
        /// The request as far as it has come; then the answer.
        std::string bytes;
        std::optional<Head> head;
        size_t sent = 0;
    };

    /// The connections at a stage whose time runs, soonest end first.
    using Deadlines = std::set<std::pair<Clock::time_point, std::uint64_t>>;

    struct Job {
        std::uint64_t id = 0;
        std::string request;
        Peer peer;
        /// As CallerOf tells.
        size_t caller = 0;
    };

    struct Answered {
        std::uint64_t id = 0;
        /// None hangs up.
        std::optional<std::string> answer;
    };

    // The gatherer's own; nothing else touches the connections.

    void Gather() {
        std::array<epoll_event, MAX_EVENTS> events{};
        for (;;) {
            const int count = epoll_wait(poller.Number(), events.data(), MAX_EVENTS, WaitMilliseconds());
            if (IsStopping()) {
                break;
            }
            for (int index = 0; index < std::max(count, 0); ++index) {
                Handle(events[index].data.u64);
            }
            const auto now = Clock::now();
            DropExpired(now);
            ReturnMemory();
            if (resumesListeningAt && *resumesListeningAt <= now) {
                resumesListeningAt.reset();
                Watch(listening.Number(), LISTENING, EPOLLIN);
            }
        }
        for (const auto& [id, connection] : connections) {
            close(connection.socket);
        }
        connections.clear();
    }

    void Handle(std::uint64_t id) {
        if (id == LISTENING) {
            Accept();
            return;
        }
        if (id == WOKEN) {
            std::uint64_t ignored = 0;
            [[maybe_unused]] const ssize_t read = ::read(woken.Number(), &ignored, sizeof ignored);
            TakeAnswers();
            return;
        }
        // Dropped by an earlier event of the same wait.
        const auto found = connections.find(id);
        if (found == connections.end()) {
            return;
        }
        if (found->second.stage == Stage::Reading) {
            Receive(id);
        } else if (found->second.stage == Stage::Writing) {
            Send(id);
        } else {
            // Only a hang-up is heard while the answer is made: no one is left to take it.
            Drop(id);
        }
    }

    void Accept() {
        for (;;) {
            // Those let in are heard before any of them is dropped for more: callers that come at once would otherwise
            // push out one another before they are read, honest ones among them.
            if (connections.size() >= maxConnections && !DropSlowestUnfinished()) {
                PauseListening();
                return;
            }
            sockaddr_in address = {};
            socklen_t size = sizeof address;
            const int socket =
                accept4(listening.Number(), reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                if (errno == EINTR || errno == ECONNABORTED) {
                    continue;
                }
                const bool isFull = errno == EMFILE || errno == ENFILE;
                if (isFull && DropSlowestUnfinished()) {
                    continue;
                }
                if (isFull) {
                    PauseListening();
                }
                return;
            }
            const int enabled = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &enabled, sizeof enabled);
            setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &SEND_BUFFER_BYTES, sizeof SEND_BUFFER_BYTES);
            std::array<char, INET_ADDRSTRLEN> ip{};
            inet_ntop(AF_INET, &address.sin_addr, ip.data(), ip.size());

            const std::uint64_t id = nextId++;
            const Clock::time_point deadline = Clock::now() + REQUEST_TIME;
            connections[id] = {.socket = socket, .deadline = deadline, .peer = {ip.data(), ntohs(address.sin_port)}};
            reading.emplace(deadline, id);
            Watch(socket, id, EPOLLIN);
        }
    }

    void Receive(std::uint64_t id) {
        Connection& connection = connections.at(id);
        std::array<char, READ_BYTES> buffer{};
        const ssize_t received = recv(connection.socket, buffer.data(), buffer.size(), 0);
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            return;
        }
        if (received <= 0) {
            Drop(id);
            return;
        }
        const size_t searchedBefore = connection.bytes.size() - std::min(connection.bytes.size(), HEAD_END.size() - 1);
        connection.bytes.append(buffer.data(), static_cast<size_t>(received));
        gatheredBytes += static_cast<size_t>(received);

        if (!connection.head) {
            const size_t end = connection.bytes.find(HEAD_END, searchedBefore);
            if (end != std::string::npos) {
                connection.head = ReadHead(std::string_view(connection.bytes).substr(0, end + HEAD_END.size()));
            } else if (connection.bytes.size() > MAX_HEAD_BYTES) {
                connection.head = Head{.size = connection.bytes.size()};
            }
        }
        if (connection.head && connection.bytes.size() >= connection.head->size + connection.head->bodySize) {
            // One who sent a request and left at once is not answered.
            char next = 0;
            if (recv(connection.socket, &next, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
                Drop(id);
            } else {
                HandOn(id);
            }
            return;
        }
        if (connection.head && connection.head->expectsContinue) {
            connection.head->expectsContinue = false;
            [[maybe_unused]] const ssize_t sent =
                ::send(connection.socket, CONTINUE.data(), CONTINUE.size(), MSG_NOSIGNAL);
        }
        while (gatheredBytes > MAX_GATHERED_BYTES && DropOldestUnfinished()) {
        }
    }

    void HandOn(std::uint64_t id) {
        Connection& connection = connections.at(id);
        // A caller gives no more after its request; that it has hung up still matters.
        Watch(connection.socket, id, EPOLLRDHUP);
        reading.erase({connection.deadline, id});
        connection.stage = Stage::Answering;
        gatheredBytes -= connection.bytes.size();
        const size_t caller = CallerOf(connection.bytes, *connection.head);
        Job job = {.id = id, .request = std::exchange(connection.bytes, {}), .peer = connection.peer, .caller = caller};
        {
            const std::scoped_lock lock(mutex);
            jobs.push_back(std::move(job));
        }
        jobAdded.notify_one();
    }

    void TakeAnswers() {
        std::vector<Answered> taken;
        {
            const std::scoped_lock lock(mutex);
            taken.swap(answered);
        }
        for (Answered& each : taken) {
            answeredBytes += each.answer ? each.answer->size() : 0;
            const auto found = connections.find(each.id);
            if (found == connections.end()) {
                continue;
            }
            if (!each.answer || each.answer->empty()) {
                Drop(each.id);
                continue;
            }
            Connection& connection = found->second;
            connection.stage = Stage::Writing;
            connection.bytes = std::move(*each.answer);
            unsentBytes += connection.bytes.size();
            connection.deadline = Clock::now() + ANSWER_TIME;
            writing.emplace(connection.deadline, each.id);
            Watch(connection.socket, each.id, EPOLLOUT);
            Send(each.id);
        }
        while (unsentBytes > MAX_UNSENT_BYTES && DropOldest(Stage::Writing)) {
        }
    }

    void Send(std::uint64_t id) {
        Connection& connection = connections.at(id);
        while (connection.sent < connection.bytes.size()) {
            const ssize_t sent = ::send(connection.socket, connection.bytes.data() + connection.sent,
                                        connection.bytes.size() - connection.sent, MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR) {
                continue;
            }
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            }
            if (sent < 0) {
                break;
            }
            connection.sent += static_cast<size_t>(sent);
        }
        // What the caller sent past its request is read away first: closing on it would reset the connection, and
        // could take the answer with it.
        shutdown(connection.socket, SHUT_WR);
        std::array<char, READ_BYTES> ignored{};
        while (recv(connection.socket, ignored.data(), ignored.size(), MSG_DONTWAIT) > 0) {
        }
        Drop(id);
    }

    void Drop(std::uint64_t id) {
        const auto found = connections.find(id);
        const Connection& connection = found->second;
        if (connection.stage == Stage::Reading) {
            gatheredBytes -= connection.bytes.size();
            reading.erase({connection.deadline, id});
        } else if (connection.stage == Stage::Writing) {
            unsentBytes -= connection.bytes.size();
            writing.erase({connection.deadline, id});
        } else {
            Forget(id);
        }
        // Closing also ends its watch.
        close(found->second.socket);
        connections.erase(found);
    }

    /// Makes room for the bytes of others.
    bool DropOldestUnfinished() { return DropOldest(Stage::Reading); }

    /// Makes room for a new caller, if a request is slow to come.
    bool DropSlowestUnfinished() {
        return DropOldest(Stage::Reading, Clock::now() + REQUEST_TIME - PROMPT_REQUEST_TIME);
    }

    /// Of the connections at that stage whose time runs out by then, the one whose time runs out first.
    bool DropOldest(Stage stage, Clock::time_point endsBy = Clock::time_point::max()) {
        const Deadlines& deadlines = stage == Stage::Reading ? reading : writing;
        if (deadlines.empty() || deadlines.begin()->first > endsBy) {
            return false;
        }
        Drop(deadlines.begin()->second);
        return true;
    }

    void DropExpired(Clock::time_point now) {
        while (DropOldest(Stage::Reading, now)) {
        }
        while (DropOldest(Stage::Writing, now)) {
        }
    }

    /// The allocator keeps what large answers held for the next ones, in each worker's own pool, and a flood of them
    /// would keep the server at its largest. Once they have gone and none is under way, it is handed back.
    void ReturnMemory() {
        if (answeredBytes < RETURNED_AFTER_BYTES || !writing.empty()) {
            return;
        }
        {
            const std::scoped_lock lock(mutex);
            if (!jobs.empty() || jobsUnderWay > 0 || !answered.empty()) {
                return;
            }
        }
        answeredBytes = 0;
        malloc_trim(0);
    }

    void PauseListening() {
        epoll_ctl(poller.Number(), EPOLL_CTL_DEL, listening.Number(), nullptr);
        resumesListeningAt = Clock::now() + FULL_PAUSE;
    }

    /// Until the next deadline; forever without one.
    int WaitMilliseconds() const {
        std::optional<Clock::time_point> next = resumesListeningAt;
        for (const Deadlines* deadlines : {&reading, &writing}) {
            if (!deadlines->empty() && (!next || deadlines->begin()->first < *next)) {
                next = deadlines->begin()->first;
            }
        }
        if (!next) {
            return -1;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
        return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
    }

    void Watch(int socket, std::uint64_t id, std::uint32_t events) {
        epoll_event watched = {.events = events, .data = {.u64 = id}};
        if (epoll_ctl(poller.Number(), EPOLL_CTL_MOD, socket, &watched) != 0) {
            epoll_ctl(poller.Number(), EPOLL_CTL_ADD, socket, &watched);
        }
    }

    /// A request that no one waits for any more is not answered.
    void Forget(std::uint64_t id) {
        const std::scoped_lock lock(mutex);
        const auto job = std::ranges::find(jobs, id, &Job::id);
        if (job != jobs.end()) {
            jobs.erase(job);
        }
    }

    // The workers'.

    void Work() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                auto next = jobs.end();
                jobAdded.wait(lock, [&] { return isStopping || (next = NextJob()) != jobs.end(); });
                if (isStopping) {
                    return;
                }
                job = std::move(*next);
                jobs.erase(next);
                ++jobsUnderWay;
                ++underWayByCaller[job.caller];
            }
            Answered done = {.id = job.id, .answer = Answer(job)};
            {
                const std::scoped_lock lock(mutex);
                answered.push_back(std::move(done));
                --jobsUnderWay;
                if (--underWayByCaller[job.caller] == 0) {
                    underWayByCaller.erase(job.caller);
                }
            }
            // No other worker is woken for this caller's next request: this one looks for it before it waits again.
            Wake();
        }
    }

    /// In the order they came, as the router's gate lets them in, past callers that have as many under way as they may.
    /// Called with the mutex held.
    std::deque<Job>::iterator NextJob() {
        return std::ranges::find_if(jobs, [this](const Job& job) {
            const auto found = underWayByCaller.find(job.caller);
            return found == underWayByCaller.end() || found->second < MAX_UNDER_WAY_A_CALLER;
        });
    }

    std::optional<std::string> Answer(const Job& job) {
        std::string answer;
        MemoryStream stream(job.request, answer, job.peer, port);
        isHungUp = false;
        bool isClosed = false;
        process_request(stream, true, isClosed, KeepPlain);
        return isHungUp ? std::nullopt : std::optional(std::move(answer));
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        std::optional<backend::Response> answer =
            handler({request.method, request.path, request.params, request.get_header_value("Authorization"),
                     request.body, request.get_header_value("Host"), request.get_header_value("Save-Id"),
                     request.get_header_value("Save-Count")});
        if (!answer) {
            isHungUp = true;
            return;
        }
        response.status = static_cast<int>(answer->status);
        // As set_content does, but the body, which can be most of a megabyte, is moved rather than copied.
        response.body = std::move(answer->body);
        response.headers.erase("Content-Type");
        response.set_header("Content-Type", answer->status == Status::Ok ? "application/json" : "text/plain");
    }

    // Shared.

    bool IsStopping() {
        const std::scoped_lock lock(mutex);
        return isStopping;
    }

    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(woken.Number(), &one, sizeof one);
    }

    Listener::Handler handler;
    const size_t maxConnections;
    const FileDescriptor listening;
    const FileDescriptor poller;
    /// Tells the gatherer that answers wait, or that the server stops.
    const FileDescriptor woken;

    std::unordered_map<std::uint64_t, Connection> connections;
    Deadlines reading;
    Deadlines writing;
    std::uint64_t nextId = LISTENING + 1;
    /// In the requests that are still being read.
    size_t gatheredBytes = 0;
    /// In the answers that are still being sent.
    size_t unsentBytes = 0;
    /// In the answers made since memory was last handed back.
    size_t answeredBytes = 0;
    std::optional<Clock::time_point> resumesListeningAt;

    std::mutex mutex;
    std::condition_variable jobAdded;
    std::deque<Job> jobs;
    /// Taken by a worker and not yet answered.
    int jobsUnderWay = 0;
    std::unordered_map<size_t, int> underWayByCaller;
    std::vector<Answered> answered;
    bool isStopping = false;

    std::vector<std::thread> workers;
    std::thread gatherer;
};

Listener::Listener(int port, int workers, Handler handler)
    : server(std::make_unique<HttpServer>(port, workers, std::move(handler))) {}

Listener::~Listener() = default;

int Listener::Port() const {
    return server->port;
}

} // namespace backend
