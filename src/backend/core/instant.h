#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace backend {

/// Milliseconds since 1970-01-01 00:00 UTC: the form in which the database holds times.
using Instant = std::int64_t;
/// Milliseconds.
using Duration = std::int64_t;

constexpr Duration SECOND = 1000;
constexpr Duration MINUTE = 60 * SECOND;
constexpr Duration HOUR = 60 * MINUTE;
constexpr Duration DAY = 24 * HOUR;

/// ISO 8601 in UTC, with "Z".
std::string DateText(Instant instant);
/// Reads an ISO 8601 date with its time. One without a zone counts as UTC.
std::optional<Instant> ParseDate(const std::string& text);

} // namespace backend
