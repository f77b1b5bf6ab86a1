#pragma once

#include <string>
#include <string_view>

namespace backend {

constexpr std::string_view SOCIAL_TOKEN_PREFIX = "standin-";

/// The token that proves a stand-in social account. Every id names such an account; none has to be registered.
inline std::string SocialToken(std::string_view accountId) {
    return std::string(SOCIAL_TOKEN_PREFIX).append(accountId);
}

} // namespace backend
