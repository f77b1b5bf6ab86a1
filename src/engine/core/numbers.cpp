/*
 * Converts between doubles, integers and text with defined results at the edges. Conversions to
 * integers end in one saturating cast, after whatever rounding the caller chose. Parsing goes
 * through one template that reports failure as an empty optional, and the throwing versions are
 * built on it.
 */
#include "engine/core/numbers.h"

#include <charconv>

namespace Numbers {
namespace {

template <class Integer>
Integer Saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    // NaN fails every comparison below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // The largest int64_t rounds up to 2^63 as a double, so the test must include equality: 2^63
    // itself does not fit.
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    // Within the range the cast drops the fraction, so -2.7 becomes -2.
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    constexpr std::string_view WHITE_SPACE = " \t\r\n";
    // For text of white space alone both searches return npos; min and the wrap of npos + 1 to 0
    // then leave an empty view, which fails to parse.
    text.remove_prefix(std::min(text.find_first_not_of(WHITE_SPACE), text.size()));
    text = text.substr(0, text.find_last_not_of(WHITE_SPACE) + 1);
    // std::from_chars takes no plus sign, so one is removed here. "+-5" keeps its plus and is
    // therefore refused.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // Refuses trailing characters as in "12px", numbers out of range, and the "inf" and "nan" that
    // std::from_chars reads as floating point.
    if (error != std::errc() || end != text.end() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

template <class Number>
Number Parse(std::string_view text) {
    if (const auto number = TryParse<Number>(text)) {
        return *number;
    }
    const char* wanted = std::is_integral_v<Number> ? "an integer" : "a number";
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, wanted));
}

} // namespace

// Ties go to the even neighbour in the default rounding mode: 0.125 to two decimals is 12.5, then
// 12, so 0.12.
double Round(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    return std::nearbyint(value * factor) / factor;
}

// Here the same 12.5 becomes 13, so the result is 0.13.
double RoundAwayFromZero(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    return std::round(value * factor) / factor;
}

int ToInt(double value) {
    return Saturate<int>(value);
}

int64_t ToInt64(double value) {
    return Saturate<int64_t>(value);
}

int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

int RoundAwayToInt(double value) {
    return ToInt(std::round(value));
}

int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

// A double holds the sum of two ints exactly, so nothing overflows before the clamp: 2147483647 +
// 1 stays 2147483647.
int SaturatingAdd(int first, int second) {
    return ToInt(static_cast<double>(first) + second);
}

std::optional<int> TryParseInt(std::string_view text) {
    return TryParse<int>(text);
}

std::optional<int64_t> TryParseInt64(std::string_view text) {
    return TryParse<int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
    return TryParse<float>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    return TryParse<double>(text);
}

int ParseInt(std::string_view text) {
    return Parse<int>(text);
}

int64_t ParseInt64(std::string_view text) {
    return Parse<int64_t>(text);
}

float ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

double ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

} // namespace Numbers
