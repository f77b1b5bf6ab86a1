#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/date_time.h"
#include "engine/core/math.h"

/// Cleaning and reshaping texts.
namespace Extensions {

struct CleanedText {
    std::string text;
    /// Whether forbidden characters were removed; lost line breaks and spaces do not count.
    bool hadInvalidCharacters = false;
};

/// Keeps letters, numbers and single spaces, in any script, on one line that starts with no space.
CleanedText RemoveInvalidCharacters(std::string_view text);
std::string RemoveNewLines(std::string_view text);
/// Drops everything from each "<" to the next ">".
std::string RemoveHTMLTags(std::string_view text);

std::string ReplaceFirst(std::string_view text, std::string_view oldValue, std::string_view newValue);
std::string ReplaceLast(std::string_view text, std::string_view oldValue, std::string_view newValue);
/// Cuts a longer text so that, with a closing ".", it has at most `maxCharacter` characters; a space at the cut goes.
std::string Shorten(std::string_view text, int maxCharacter);

std::string SetRichTextSize(std::string_view text, int size);
/// Alpha is not written.
std::string SetRichTextColor(std::string_view text, Color color);

/// By the rules of the player's language.
std::string ToUpperCase(std::string_view message);
/// The phrase of that key, or the text itself when there is none.
std::string Localize(const std::string& text);

/// What stands between the first "[" and the next "]" of its line, or "00".
std::string ExtractCampaignCodeFromString(std::string_view text);
/// Whether the text is a well-formed JSON object or array.
bool IsValidJson(std::string_view strInput);

/// A value as a query string carries it: an enumerator as its number, a date as ISO text, the rest as it is.
template <class Value>
auto TryToChangeType(const Value& parameter) {
    if constexpr (std::is_enum_v<Value>) {
        return static_cast<std::underlying_type_t<Value>>(parameter);
    } else if constexpr (std::is_same_v<Value, DateTime>) {
        return parameter.ToIsoString();
    } else {
        return parameter;
    }
}

template <class Value>
auto TryToChangeType(const std::optional<Value>& parameter) {
    return parameter ? std::optional(TryToChangeType(*parameter)) : std::nullopt;
}

} // namespace Extensions
