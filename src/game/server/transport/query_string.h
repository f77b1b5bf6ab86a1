#pragma once

#include "engine/core/date_time.h"

#include <vector>

namespace Extensions {

/// A value as it goes into a query: an enumeration as its number, a date as ISO text, a flag as "True" or "False".
struct QueryValue {
    QueryValue(std::string value) : text(std::move(value)) {}
    QueryValue(const char* value) : text(value) {}
    QueryValue(bool value) : text(value ? "True" : "False") {}
    QueryValue(DateTime value) : text(value.ToIsoString()) {}
    template <class Number>
        requires std::is_integral_v<Number> || std::is_enum_v<Number>
    QueryValue(Number value) : text(std::to_string(static_cast<std::int64_t>(value))) {}
    template <class T>
    QueryValue(const std::optional<T>& value) : text(value ? QueryValue(*value).text : std::nullopt) {}

    std::optional<std::string> text;
};

using Query = std::vector<std::pair<std::string, QueryValue>>;

/// Appends the pairs that have a value to a path, percent-encoded.
std::string ConcatenateParameters(std::string text, const Query& parameters);

/// Appends one pair for each element, also for one without a value.
template <class T>
std::string ConcatenateParameters(std::string text, const std::string& key, const std::vector<T>& parameters) {
    Query pairs;
    for (const T& parameter : parameters) {
        pairs.emplace_back(key, QueryValue(parameter).text.value_or(""));
    }
    return ConcatenateParameters(std::move(text), pairs);
}

} // namespace Extensions
