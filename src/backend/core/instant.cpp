/*
 * Converts between instants and ISO text by calendar arithmetic alone, both ways splitting a time
 * into its day's start and the milliseconds after it.
 */
#include "backend/core/instant.h"

#include <chrono>
#include <regex>

// The engine's DateTime is not used here: it reads the game's time zone, which belongs to the game's thread.
namespace backend {
namespace {

namespace chrono = std::chrono;

constexpr Instant StartOf(chrono::year_month_day date) {
    return chrono::sys_days(date).time_since_epoch().count() * DAY;
}

// ParseDate clamps to these bounds, so its results keep a four-digit year in DateText.
constexpr Instant EARLIEST = StartOf(chrono::year(1) / 1 / 1);
constexpr Instant LATEST = StartOf(chrono::year(10000) / 1 / 1) - 1;
constexpr size_t MILLISECOND_DIGITS = 3;

// Values are the capture group numbers in ISO_DATE, so the two must change together.
enum DatePart { Year = 1, Month, Day, Hour, Minute, Second, Fraction, OffsetSign, OffsetHours, OffsetMinutes };

} // namespace

std::string DateText(Instant instant) {
    const chrono::sys_time<chrono::milliseconds> time{chrono::milliseconds(instant)};
    // Flooring keeps ofDay non-negative before 1970: -1 gives 1969-12-31 and 86399999, hence
    // 23:59:59.999.
    const chrono::year_month_day date = chrono::floor<chrono::days>(time);
    const Duration ofDay = instant - StartOf(date);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", int{date.year()}, unsigned{date.month()},
                       unsigned{date.day()}, ofDay / HOUR, ofDay % HOUR / MINUTE, ofDay % MINUTE / SECOND,
                       ofDay % SECOND);
}

std::optional<Instant> ParseDate(const std::string& text) {
    static const std::regex ISO_DATE(R"((\d{4})-(\d\d)-(\d\d)T([01]\d|2[0-3]):([0-5]\d):([0-5]\d)(?:\.(\d{1,7}))?)"
                                     R"((?:Z|([+-])(0\d|1[0-3]|14(?=:00)):([0-5]\d))?)");
    std::smatch parts;
    if (!std::regex_match(text, parts, ISO_DATE)) {
        return std::nullopt;
    }
    const auto number = [&](DatePart part) { return parts[part].matched ? std::stoi(parts[part]) : 0; };
    const chrono::year_month_day date = chrono::year(number(Year)) / number(Month) / number(Day);
    // The pattern admits 02-30, which ok() refuses; year 0 passes ok() but lies before EARLIEST.
    if (!date.ok() || number(Year) == 0) {
        return std::nullopt;
    }

    std::string milliseconds = parts[Fraction];
    // Pads or cuts to three digits: "5" becomes 500, "1234567" becomes 123, a missing fraction
    // 000.
    milliseconds.resize(MILLISECOND_DIGITS, '0');
    const Duration ofDay =
        number(Hour) * HOUR + number(Minute) * MINUTE + number(Second) * SECOND + std::stoi(milliseconds);
    const Duration offset = number(OffsetHours) * HOUR + number(OffsetMinutes) * MINUTE;
    // 00:30+02:00 is 22:30 UTC the day before, so an offset can carry a time past either bound.
    return std::clamp(StartOf(date) + ofDay - (parts[OffsetSign] == "-" ? -offset : offset), EARLIEST, LATEST);
}

} // namespace backend
