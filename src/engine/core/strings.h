#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

/// Helpers for texts, which are UTF-8 everywhere. A malformed byte counts as the character U+FFFD.
namespace Strings {

/// Keeps empty pieces: "a,,b" gives three, and "" gives one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> SplitNonEmpty(std::string_view text, char separator);

/// Joins anything that fmt prints.
template <class Range>
std::string Join(const Range& items, std::string_view separator) {
    return fmt::format("{}", fmt::join(items, separator));
}

/// These know the white space of every script.
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

bool Contains(std::string_view text, std::string_view fragment);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view oldValue, std::string_view newValue);
std::string PadLeft(std::string_view text, int length, char padding = ' ');

/// By the rules of a culture such as "tr-TR", or by those common to all.
std::string ToUpper(std::string_view text, const std::string& culture = "");
std::string ToLower(std::string_view text, const std::string& culture = "");
bool EqualsIgnoreCase(std::string_view first, std::string_view second);

bool IsLetter(char32_t character);
/// A decimal digit of any script.
bool IsDigit(char32_t character);
/// A digit, or another numeral such as a fraction.
bool IsNumber(char32_t character);
bool IsWhiteSpace(char32_t character);

std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view characters);

/// The length in UTF-16 units, which is how limits on names and messages count: an emoji is two.
int Length(std::string_view text);
/// The start of a text, at most `length` UTF-16 units long. It never splits a character.
std::string Left(std::string_view text, int length);

/// Percent-encodes all but ASCII letters, digits and "-._~", for a query string.
std::string EscapeUrl(std::string_view text);

/// What Format does once its arguments are texts.
std::string FormatTexts(std::string_view pattern, std::span<const std::string> arguments);

/// Fills "{0}", "{1}"... of a pattern that comes from data; "{{" and "}}" give one brace. It never fails: a place
/// without an argument stays as written.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    const std::array<std::string, sizeof...(Arguments)> texts{fmt::format("{}", arguments)...};
    return FormatTexts(pattern, texts);
}

} // namespace Strings
