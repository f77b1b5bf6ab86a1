#pragma once

#include "backend/core/refusal.h"

#include <map>
#include <string>

namespace backend {

constexpr size_t MAX_BODY_BYTES = 1024 * 1024;

struct Request {
    std::string method;
    std::string path;
    /// Decoded.
    std::multimap<std::string, std::string> query;
    std::string authorization;
    std::string body;
    /// The Host header: the address by which the caller reached this server.
    std::string host;
    /// The Save-Id and Save-Count headers: which saved game on the caller's device the request comes from, and the
    /// number of the commit of it that the request reflects. Empty from a game that sends none.
    std::string saveId;
    std::string saveCount;
};

struct Response {
    Status status = Status::Ok;
    /// JSON under Status::Ok, plain text otherwise.
    std::string body;
};

} // namespace backend
