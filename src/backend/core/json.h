#pragma once

#include "backend/core/instant.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace backend {

using Json = nlohmann::json;

/// Compact text. Bytes that are not UTF-8 are replaced.
std::string ToText(const Json& json);

template <class Value>
Json OrNull(const std::optional<Value>& value) {
    return value ? Json(*value) : Json();
}

inline Json DateOrNull(std::optional<Instant> instant) {
    return instant ? Json(DateText(*instant)) : Json();
}

} // namespace backend
