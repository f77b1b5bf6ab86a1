#include "backend/core/listener.h"

#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>

namespace backend {
namespace {

constexpr time_t TRANSFER_TIMEOUT_SECONDS = 10;
/// All the time that a caller has to send its whole request. Without it, a caller that sends a line now and then
/// would hold a worker for as long as it likes.
constexpr std::chrono::seconds REQUEST_SECONDS{5};
constexpr size_t READ_BUFFER_BYTES = 16 * 1024;

/// Reads the request from the socket itself, against one deadline for all of it; writes through the library's stream.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(httplib::Stream& inner, std::chrono::steady_clock::time_point deadline)
        : inner(inner), deadline(deadline) {}

    bool is_readable() const override { return begin < end || Wait(); }
    bool is_writable() const override { return inner.is_writable(); }

    ssize_t read(char* destination, size_t size) override {
        if (begin == end) {
            if (!Wait()) {
                return -1;
            }
            const ssize_t received = ::recv(inner.socket(), buffer.data(), buffer.size(), 0);
            if (received <= 0) {
                return received;
            }
            begin = 0;
            end = static_cast<size_t>(received);
        }
        const size_t count = std::min(size, end - begin);
        std::copy_n(buffer.data() + begin, count, destination);
        begin += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* source, size_t size) override { return inner.write(source, size); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { inner.get_remote_ip_and_port(ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { inner.get_local_ip_and_port(ip, port); }
    socket_t socket() const override { return inner.socket(); }

private:
    /// Whether something arrived before the deadline.
    bool Wait() const {
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd watched = {.fd = inner.socket(), .events = POLLIN, .revents = 0};
            const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
            if (ready >= 0 || errno != EINTR) {
                return ready > 0;
            }
        }
    }

    httplib::Stream& inner;
    std::chrono::steady_clock::time_point deadline;
    std::array<char, READ_BUFFER_BYTES> buffer{};
    size_t begin = 0;
    size_t end = 0;
};

/// Leaves the library only plain bodies of a stated length to read, the only kind whose size it limits, and nothing
/// to compress. Without a length it would wait for the body of a POST that has none.
void KeepPlain(httplib::Request& request) {
    for (const char* header : {"Transfer-Encoding", "Content-Encoding", "Content-Type", "Accept-Encoding"}) {
        request.headers.erase(header);
    }
    request.ranges.clear();
    if (!request.has_header("Content-Length")) {
        request.set_header("Content-Length", "0");
    }
}

} // namespace

/// Takes over the library's connection loop, which can neither hang up nor stop while a connection is idle.
class Listener::HttpServer : httplib::Server {
public:
    HttpServer(int wantedPort, int threads, Listener::Handler answer) : handler(std::move(answer)) {
        const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        };
        Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
        set_payload_max_length(MAX_BODY_BYTES);
        set_tcp_nodelay(true);
        new_task_queue = [threads] { return new httplib::ThreadPool(threads); };

        Bind(wantedPort);
        acceptor = std::thread([this] { listen_after_bind(); });
        // A stop that comes before the loop runs would be lost.
        while (!is_running()) {
            std::this_thread::yield();
        }
    }

    ~HttpServer() override {
        stop();
        CutConnections();
        acceptor.join();
    }

    int port = 0;

private:
    void Bind(int wantedPort) {
        // The library's default would let a second server share the port.
        set_socket_options([](socket_t socket) {
            const int enabled = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &enabled, sizeof enabled);
        });
        port = wantedPort == 0 ? bind_to_any_port(HOST) : wantedPort;
        if (port < 0 || (wantedPort != 0 && !bind_to_port(HOST, port))) {
            throw std::runtime_error(fmt::format("The backend cannot listen on {}:{}", HOST, wantedPort));
        }
        // Its queue of 5 waiting connections is shorter than the burst of calls that follows a login.
        ::listen(svr_sock_, SOMAXCONN);
    }

    bool process_and_close_socket(socket_t socket) override {
        const auto deadline = std::chrono::steady_clock::now() + REQUEST_SECONDS;
        const auto serveOne = [this, deadline](httplib::Stream& stream) {
            DeadlineStream timed(stream, deadline);
            bool isClosed = false;
            return process_request(timed, true, isClosed, KeepPlain);
        };
        const bool isServed =
            Admit(socket) && httplib::detail::process_client_socket(socket, TRANSFER_TIMEOUT_SECONDS, 0,
                                                                    TRANSFER_TIMEOUT_SECONDS, 0, serveOne);

        const std::scoped_lock lock(mutex);
        connections.erase(std::this_thread::get_id());
        ::close(socket);
        return isServed;
    }

    bool Admit(socket_t socket) {
        const std::scoped_lock lock(mutex);
        connections[std::this_thread::get_id()] = socket;
        return !isStopping;
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        const std::optional<backend::Response> answer =
            handler({request.method, request.path, request.params, request.get_header_value("Authorization"),
                     request.body, request.get_header_value("Host")});
        if (!answer) {
            const std::scoped_lock lock(mutex);
            ::shutdown(connections.at(std::this_thread::get_id()), SHUT_RDWR);
            return;
        }
        response.status = static_cast<int>(answer->status);
        response.set_content(answer->body, answer->status == Status::Ok ? "application/json" : "text/plain");
    }

    void CutConnections() {
        const std::scoped_lock lock(mutex);
        isStopping = true;
        for (const auto& [thread, socket] : connections) {
            ::shutdown(socket, SHUT_RDWR);
        }
    }

    Listener::Handler handler;
    std::thread acceptor;

    std::mutex mutex;
    std::map<std::thread::id, socket_t> connections;
    bool isStopping = false;
};

Listener::Listener(int port, int threads, Handler handler)
    : server(std::make_unique<HttpServer>(port, threads, std::move(handler))) {}

Listener::~Listener() = default;

int Listener::Port() const {
    return server->port;
}

} // namespace backend
