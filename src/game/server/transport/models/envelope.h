#pragma once

#include "engine/core/date_time.h"
#include "engine/core/named_enum.h"

/// What travels to and from the game server. Members keep the server's spelling, and a text of a request is optional
/// because an absent one is left out of the body.
namespace ZubZorphAPI::Models {

/// Has no named values, and always travels as 0.
enum class AdminTokenType {};

/// Travels as Base64.
struct Bytes {
    std::string data;
};

struct Error {
    void Describe(Fields& fields);

    /// The HTTP status or a local code; 0 for an answer that could not be read.
    std::int64_t errorCode = 0;
    std::string message;
};

/// The root of every request body.
struct ZubZorphRequestCommon {
    void Describe(Fields& fields);

    /// Never set, but written as null in the bodies that write nulls.
    std::optional<std::string> authenticationContext;
};

/// The root of every answer.
struct ZubZorphResultCommon {
    void Describe(Fields& fields);
    bool Success() const { return !error; }

    /// The device's local time when the call was sent; the zero date when it was refused or its answer unreadable.
    DateTime requestDate;
    std::optional<Error> error;
    /// The whole body, when it is an array or a bare value.
    std::string customData;
};

/// A result that fails without having been sent.
template <class Result>
Result Failed(std::int64_t errorCode = 0, std::string message = "") {
    Result result;
    result.error = Error{errorCode, std::move(message)};
    return result;
}

/// Lists a date of an answer, which is turned to UTC when it is read.
void DescribeUtc(Fields& fields, std::string_view name, DateTime& date);
void DescribeUtc(Fields& fields, std::string_view name, std::optional<DateTime>& date);

bool IsCurrentUser(const std::string& userId);
/// Whether the text is a date later than the server's time.
bool IsZudOrivRunning(const std::string& expireDate);

} // namespace ZubZorphAPI::Models

template <>
struct Codec<ZubZorphAPI::Models::Bytes> : TextCodec<ZubZorphAPI::Models::Bytes> {
    static ZubZorphAPI::Models::Bytes FromText(const std::string& text);
    static std::string ToText(const ZubZorphAPI::Models::Bytes& bytes);
};
