/*
 * Shapes a stored user value, kept as text with a type beside it, and the messages that ask for
 * one or update it.
 */
#pragma once

#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models {

// The single type is 0, so a value-initialised UserValueType already selects it.
NAMED_ENUM(UserValueType, ZudOrivExpireDate = 0);

/// One stored value of the player.
struct UserValue {
    void Describe(Fields& fields);

    /// The server's record id.
    std::uint32_t id = 0;
    std::optional<std::string> userId;
    /// Which value.
    UserValueType userValueType{};
    /// The value as text.
    std::optional<std::string> dataValue;
    std::optional<DateTime> updateDate;
};

struct UpdateUserValueResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    // False until set, so an unfilled result doesn't pass for a success.
    bool success = false;
};

struct GetUserValueRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    UserValueType userValueType{};
};

struct UpdateUserValueRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    UserValueType userValueType{};
    // Unset and empty text are two different states here.
    std::optional<std::string> userValue;
};

} // namespace ZubZorphAPI::Models
