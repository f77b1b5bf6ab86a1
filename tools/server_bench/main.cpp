// Measures how long an ordinary request to `zubzorph-backend` waits while other callers hold connections open: callers
// that connect and send nothing, and callers that ask for a large answer and never read it. Prints `name: value`
// lines. Every caller speaks to loopback only, and each measure ends by itself.

#include "backend/options.h"
#include "engine/core/crypto.h"
#include "engine/platform/paths.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unordered_map>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr const char* HOST = "127.0.0.1";
/// How long an ordinary caller waits for its answer before it counts the request as lost.
constexpr auto PATIENCE = 5s;
/// Between two ordinary requests, about as often as a game in play asks.
constexpr auto PAUSE = 50ms;
constexpr int MEASURED_REQUESTS = 100;
/// The measure ends here even if not all requests were made.
constexpr auto MEASURED_TIME = 20s;
/// How long the holders have to open their connections before the measure begins.
constexpr auto SETTLING_TIME = 3s;
/// The records of the account whose login makes the large answer.
constexpr size_t LARGE_RECORD_BYTES = 900 * 1024;
/// What a caller that never reads lets the system take of its answer.
constexpr int UNREAD_BUFFER_BYTES = 4096;
constexpr int IDLE_COUNTS[] = {1000, 3000, 10000};
constexpr int UNREAD_COUNT = 100;

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

int Connect(int port, int receiveBuffer = 0) {
    const int number = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (number < 0) {
        return -1;
    }
    if (receiveBuffer > 0) {
        setsockopt(number, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
    inet_pton(AF_INET, HOST, &address.sin_addr);
    if (connect(number, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        close(number);
        return -1;
    }
    return number;
}

std::string HttpRequest(const std::string& method, const std::string& path, const std::string& body,
                        const std::string& token = "") {
    const std::string authorization = token.empty() ? "" : fmt::format("Authorization: Bearer {}\r\n", token);
    return fmt::format("{} /api{} HTTP/1.1\r\nHost: {}\r\nContent-Type: application/json\r\n{}Content-Length: {}\r\n"
                       "Connection: close\r\n\r\n{}",
                       method, path, HOST, authorization, body.size(), body);
}

bool WaitFor(int socket, short events, Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd watched = {.fd = socket, .events = events, .revents = 0};
    return left > 0 && poll(&watched, 1, static_cast<int>(left)) == 1;
}

/// Sends the request on a new connection and reads the whole answer; nothing when the patience runs out or the line
/// is cut before an answer.
std::optional<std::string> Exchange(int port, const std::string& request) {
    const Clock::time_point deadline = Clock::now() + PATIENCE;
    const int socket = Connect(port);
    if (socket < 0) {
        return std::nullopt;
    }
    std::string answer;
    bool isWhole = false;
    size_t sent = 0;
    while (sent < request.size() && WaitFor(socket, POLLOUT, deadline)) {
        const ssize_t count = send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno != EAGAIN) {
            break;
        }
        sent += std::max<ssize_t>(count, 0);
    }
    while (sent == request.size() && WaitFor(socket, POLLIN, deadline)) {
        std::array<char, 64 * 1024> buffer{};
        const ssize_t count = recv(socket, buffer.data(), buffer.size(), 0);
        if (count == 0) {
            isWhole = true;
            break;
        }
        if (count < 0 && errno != EAGAIN) {
            break;
        }
        answer.append(buffer.data(), std::max<ssize_t>(count, 0));
    }
    close(socket);
    return isWhole && !answer.empty() ? std::optional(answer) : std::nullopt;
}

int StatusOf(const std::string& answer) {
    return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

Json BodyOf(const std::string& answer) {
    return Json::parse(answer.substr(answer.find("\r\n\r\n") + 4));
}

/// `zubzorph-backend` on a free port and a new folder, from the same build folder as this program.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& folder) {
        std::array<int, 2> output{};
        if (pipe(output.data()) != 0) {
            throw std::runtime_error("No pipe for the server's output");
        }
        const std::string program =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zubzorph-backend").string();
        const std::string dataFolder = folder.string();
        process = fork();
        if (process == 0) {
            dup2(output[1], STDOUT_FILENO);
            execl(program.c_str(), program.c_str(), "--port", "0", "--data-dir", dataFolder.c_str(), nullptr);
            _exit(127);
        }
        close(output[1]);
        std::string line;
        char byte = 0;
        while (read(output[0], &byte, 1) == 1 && byte != '\n') {
            line += byte;
        }
        close(output[0]);
        const size_t colon = line.rfind(':');
        if (!line.starts_with("Serving ") || colon == std::string::npos) {
            throw std::runtime_error(fmt::format("{} did not start: {}", program, line));
        }
        port = std::atoi(line.c_str() + colon + 1);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    ~ServerProcess() {
        kill(process, SIGTERM);
        waitpid(process, nullptr, 0);
    }

    double ResidentMegabytes() const {
        std::ifstream status(fmt::format("/proc/{}/status", process));
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:")) {
                return std::atof(line.c_str() + 6) / 1024;
            }
        }
        return 0;
    }

    int port = 0;

private:
    pid_t process = -1;
};

/// Callers that keep so many connections to the server open, on a thread of their own while this lives. Each sends
/// the request (or nothing) and reads nothing; one that the server drops is opened again at once.
class Holders {
public:
    Holders(int port, int count, std::string request, int receiveBuffer = 0)
        : port(port), count(count), request(std::move(request)), receiveBuffer(receiveBuffer),
          thread([this] { Run(); }) {}
    Holders(const Holders&) = delete;
    Holders& operator=(const Holders&) = delete;

    ~Holders() {
        isStopping = true;
        thread.join();
    }

    int Connected() const { return connected; }
    int Reopened() const { return reopened; }

private:
    struct Held {
        bool isConnected = false;
        size_t sent = 0;
    };

    void Run() {
        const int poller = epoll_create1(EPOLL_CLOEXEC);
        for (int index = 0; index < count; ++index) {
            Open(poller);
        }
        std::array<epoll_event, 256> events{};
        while (!isStopping) {
            const int ready = epoll_wait(poller, events.data(), events.size(), 50);
            for (int index = 0; index < std::max(ready, 0); ++index) {
                Handle(poller, events[index].data.fd, events[index].events);
            }
        }
        for (const auto& [socket, held] : held) {
            close(socket);
        }
        close(poller);
    }

    void Open(int poller) {
        const int socket = Connect(port, receiveBuffer);
        if (socket < 0) {
            return;
        }
        held[socket] = {};
        epoll_event watched = {.events = EPOLLOUT | EPOLLRDHUP, .data = {.fd = socket}};
        epoll_ctl(poller, EPOLL_CTL_ADD, socket, &watched);
    }

    void Handle(int poller, int socket, std::uint32_t happened) {
        Held& one = held.at(socket);
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
        if ((happened & (EPOLLERR | EPOLLHUP | EPOLLRDHUP)) != 0 || error != 0) {
            connected -= one.isConnected ? 1 : 0;
            held.erase(socket);
            close(socket);
            ++reopened;
            Open(poller);
            return;
        }
        if (!one.isConnected) {
            one.isConnected = true;
            ++connected;
        }
        while (one.sent < request.size()) {
            const ssize_t sent = send(socket, request.data() + one.sent, request.size() - one.sent, MSG_NOSIGNAL);
            if (sent <= 0) {
                return;
            }
            one.sent += static_cast<size_t>(sent);
        }
        // Only a hang-up is heard from now on.
        epoll_event watched = {.events = EPOLLRDHUP, .data = {.fd = socket}};
        epoll_ctl(poller, EPOLL_CTL_MOD, socket, &watched);
    }

    const int port;
    const int count;
    const std::string request;
    const int receiveBuffer;
    std::unordered_map<int, Held> held;
    std::atomic<int> connected = 0;
    std::atomic<int> reopened = 0;
    std::atomic<bool> isStopping = false;
    std::thread thread;
};

struct Figures {
    int asked = 0;
    int served = 0;
    double medianMs = 0;
    double worstMs = 0;
};

/// An ordinary caller's requests, one after another; a lost one counts with all the patience that it used up.
Figures MeasureOrdinary(int port, const std::string& request) {
    Figures figures;
    std::vector<double> times;
    const Clock::time_point end = Clock::now() + MEASURED_TIME;
    while (figures.asked < MEASURED_REQUESTS && Clock::now() < end) {
        const Clock::time_point start = Clock::now();
        const std::optional<std::string> answer = Exchange(port, request);
        times.push_back(Milliseconds(Clock::now() - start));
        ++figures.asked;
        figures.served += answer && StatusOf(*answer) == 200 ? 1 : 0;
        std::this_thread::sleep_for(PAUSE);
    }
    std::ranges::sort(times);
    figures.medianMs = times[times.size() / 2];
    figures.worstMs = times.back();
    return figures;
}

void Print(std::string_view name, double value) {
    fmt::print("{}: {:.4g}\n", name, value);
    std::fflush(stdout);
}

void PrintFigures(const std::string& name, const Figures& figures) {
    Print(name + "_median_ms", figures.medianMs);
    Print(name + "_worst_ms", figures.worstMs);
    Print(name + "_served_percent", 100.0 * figures.served / figures.asked);
}

void Settle(const Holders& holders, int count) {
    const Clock::time_point end = Clock::now() + SETTLING_TIME;
    while (holders.Connected() < count && Clock::now() < end) {
        std::this_thread::sleep_for(10ms);
    }
}

/// Room for the holders' connections.
void RaiseFileLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

class Bench {
public:
    explicit Bench(const std::filesystem::path& folder)
        : options(backend::Options::FromAssets(Paths::Assets(), Paths::Baked())), server(folder) {}

    void Run() {
        const std::string ordinary = Login("ordinary");
        const std::string large = Login("large", std::string(LARGE_RECORD_BYTES, 'x'));
        PrintFigures("quiet", MeasureOrdinary(server.port, ordinary));
        for (const int count : IDLE_COUNTS) {
            const Holders idle(server.port, count, "");
            Settle(idle, count);
            PrintFigures(fmt::format("idle_{}", count), MeasureOrdinary(server.port, ordinary));
            // The rest are let go before the next measure.
        }
        const std::optional<std::string> largeAnswer = Exchange(server.port, large);
        Print("large_answer_kb", largeAnswer ? static_cast<double>(largeAnswer->size()) / 1024 : 0);
        const double before = server.ResidentMegabytes();
        {
            const Holders unread(server.port, UNREAD_COUNT, large, UNREAD_BUFFER_BYTES);
            Settle(unread, UNREAD_COUNT);
            PrintFigures(fmt::format("unread_{}", UNREAD_COUNT), MeasureOrdinary(server.port, ordinary));
            Print(fmt::format("unread_{}_server_mb", UNREAD_COUNT), server.ResidentMegabytes());
            Print(fmt::format("unread_{}_asked_again", UNREAD_COUNT), unread.Reopened());
        }
        Print("quiet_server_mb", before);
    }

private:
    Json Credentials(const std::string& userId) const {
        return {{"userId", userId},
                {"userPassword", Crypto::ToBase64(Crypto::EncryptSalted(userId, options.passPhrase))},
                {"secretKey", options.clientKey},
                {"nickName", userId},
                {"avatarId", 101},
                {"countryCode", "US"}};
    }

    /// Makes the account, with a record of the given text, and returns the request of its login.
    std::string Login(const std::string& userId, const std::string& record = "") const {
        const std::optional<std::string> made =
            Exchange(server.port, HttpRequest("POST", "/Account/CreateAccount", Credentials(userId).dump()));
        if (!made || StatusOf(*made) != 200) {
            throw std::runtime_error(fmt::format("The account {} could not be made", userId));
        }
        if (!record.empty()) {
            const Json records = Json::array({{{"dataType", 6}, {"userDataValue", record}}});
            const std::string token = BodyOf(*made)["entityToken"];
            const auto stored =
                Exchange(server.port, HttpRequest("PUT", "/UserData/UpdateUserData", records.dump(), token));
            if (!stored || StatusOf(*stored) != 200) {
                throw std::runtime_error("The large record could not be stored");
            }
        }
        return HttpRequest("POST", "/Account/UserLogin", Credentials(userId).dump());
    }

    backend::Options options;
    ServerProcess server;
};

} // namespace

int main(int argc, char** argv) try {
    CLI::App app("Measures an ordinary request to zubzorph-backend while other callers hold connections open");
    CLI11_PARSE(app, argc, argv);
    signal(SIGPIPE, SIG_IGN);
    RaiseFileLimit();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("zubzorph-server-bench-{}", getpid());
    {
        Bench bench(folder);
        bench.Run();
    }
    std::filesystem::remove_all(folder);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
