#pragma once

#include "backend/core/message.h"

#include <functional>
#include <memory>
#include <optional>

namespace backend {

/// Serves HTTP on a loopback port for as long as it lives, one request a connection. One thread gathers every request
/// and sends every answer, without waiting on any caller; the workers only answer requests that have come whole. So a
/// caller that is slow to send or to read holds nothing but its own connection, and loses it after a few seconds.
class Listener {
public:
    /// Called on the workers. No response hangs up on the caller.
    using Handler = std::function<std::optional<Response>(const Request&)>;

    static constexpr const char* HOST = "127.0.0.1";

    /// Port 0 takes a free one. Throws when the port cannot be had.
    Listener(int port, int workers, Handler handler);
    ~Listener();

    int Port() const;

private:
    class HttpServer;
    std::unique_ptr<HttpServer> server;
};

} // namespace backend
