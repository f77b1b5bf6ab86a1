#pragma once

#include "engine/core/codecs.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

/// A signed length of time in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks(hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE + seconds * TICKS_PER_SECOND) {}

    /// These round to a whole millisecond, and throw std::out_of_range for NaN and for more than about 14,000 years.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    /// Reads what ToString writes.
    static std::optional<TimeSpan> TryParse(std::string_view text);
    /// "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

    constexpr int64_t Ticks() const { return ticks; }

    /// The parts, cut toward zero: 26 hours are 1 day and 2 hours.
    constexpr int Days() const { return static_cast<int>(ticks / TICKS_PER_DAY); }
    constexpr int Hours() const { return static_cast<int>(ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TICKS_PER_MILLISECOND % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks) / TICKS_PER_DAY; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TICKS_PER_HOUR; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TICKS_PER_MINUTE; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TICKS_PER_SECOND; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TICKS_PER_MILLISECOND; }

    /// The same length without its sign.
    constexpr TimeSpan Duration() const { return TimeSpan(ticks < 0 ? -ticks : ticks); }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A reading of a clock in the years 1 to 9999: ticks since 0001-01-01 00:00, and which clock it was.
/// Arithmetic keeps the kind and stops at MinValue and MaxValue. Comparisons and differences ignore the kind.
/// The current time comes from Clock.
class DateTime {
public:
    /// The zero date, 0001-01-01 00:00.
    constexpr DateTime() = default;
    /// The constructors throw std::out_of_range for a date that does not exist.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    static DateTime UnixEpoch();
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    ::DayOfWeek DayOfWeek() const;
    /// 1 on the first of January.
    int DayOfYear() const;
    /// Midnight of the same day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TICKS_PER_DAY); }

    /// Months and years keep the day, or take the last day of a shorter month.
    [[nodiscard]] DateTime AddYears(int years) const;
    [[nodiscard]] DateTime AddMonths(int months) const;
    [[nodiscard]] DateTime AddDays(double days) const;
    [[nodiscard]] DateTime AddHours(double hours) const;
    [[nodiscard]] DateTime AddMinutes(double minutes) const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddMilliseconds(double milliseconds) const;
    [[nodiscard]] DateTime AddTicks(int64_t count) const;

    /// The same reading, said to be of another clock.
    [[nodiscard]] DateTime WithKind(DateTimeKind newKind) const { return DateTime(ticks, newKind); }
    /// By the time zone's rules for this date. An unspecified value counts as local.
    [[nodiscard]] DateTime ToUniversalTime() const;
    /// By the time zone's rules for this date. An unspecified value counts as UTC.
    [[nodiscard]] DateTime ToLocalTime() const;

    /// Unix times. An unspecified value counts as local; the results of From... are UTC.
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);

    /// File times: ticks since 1601-01-01 00:00 UTC, negative before. An unspecified value counts as UTC.
    int64_t ToFileTimeUtc() const;
    static DateTime FromFileTimeUtc(int64_t fileTime);

    /// "2024-03-10T12:00:00", up to seven fraction digits, then "Z" for UTC or the offset for a local value.
    std::string ToIsoString() const;
    /// Fills in yyyy, yy, MMMM, MMM, MM, M, dddd, ddd, dd, d, HH, H, mm, m, ss, s and f to fffffff, in English.
    /// Every other character stands for itself.
    std::string ToString(std::string_view pattern = "MM/dd/yyyy HH:mm:ss") const;
    /// Reads ISO 8601 (the time, its seconds and its fraction may be absent; a space may stand for the "T") and
    /// "MM/dd/yyyy HH:mm:ss". "Z" gives a UTC value, an offset a local one, and neither an unspecified one.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// Throws std::invalid_argument where TryParse gives nothing.
    static DateTime Parse(std::string_view text);

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

/// "{}" prints a date as ISO text.
template <>
struct fmt::formatter<DateTime> : fmt::formatter<std::string> {
    auto format(DateTime date, fmt::format_context& context) const {
        return fmt::formatter<std::string>::format(date.ToIsoString(), context);
    }
};

template <>
struct Codec<DateTime> : TextCodec<DateTime> {
    static DateTime FromText(const std::string& text) { return DateTime::Parse(text); }
    static std::string ToText(DateTime date) { return date.ToIsoString(); }
    static bool IsDefault(DateTime date) { return date == DateTime(); }
};

template <>
struct Codec<TimeSpan> : TextCodec<TimeSpan> {
    static TimeSpan FromText(const std::string& text);
    static std::string ToText(TimeSpan span) { return span.ToString(); }
    static bool IsDefault(TimeSpan span) { return span == TimeSpan(); }
};
