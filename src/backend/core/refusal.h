#pragma once

#include <stdexcept>
#include <string>

namespace backend {

enum class Status {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    Conflict = 409,
    PayloadTooLarge = 413,
    ServerError = 500,
    NotImplemented = 501,
};

/// Ends a request with an error status and the message as its body, and undoes all that the request changed.
/// The game picks its warning by fragments of these messages, so their wording is part of the protocol. None repeats
/// what the caller sent.
class Refusal : public std::runtime_error {
public:
    Refusal(Status status, const std::string& message) : std::runtime_error(message), status(status) {}

    Status status;
};

inline void Require(bool condition, Status status, const char* message) {
    if (!condition) {
        throw Refusal(status, message);
    }
}

} // namespace backend
