#include "engine/core/strings.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "engine/core/numbers.h"

namespace Strings {
namespace {

icu::UnicodeString ToUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string bytes;
    return text.toUTF8String(bytes);
}

bool IsInCategory(char32_t character, uint32_t categoryMask) {
    return (U_GET_GC_MASK(static_cast<UChar32>(character)) & categoryMask) != 0;
}

bool IsUnreservedInUrl(char byte) {
    const auto within = [byte](char first, char last) { return first <= byte && byte <= last; };
    return within('a', 'z') || within('A', 'Z') || within('0', '9') || Contains("-._~", {&byte, 1});
}

/// The argument that a leading "{n}" names, or null.
const std::string* ArgumentAt(std::string_view pattern, std::span<const std::string> arguments) {
    const size_t close = pattern.find('}');
    if (!pattern.starts_with('{') || close == std::string_view::npos) {
        return nullptr;
    }
    const int index = Numbers::TryParseInt(pattern.substr(1, close - 1)).value_or(-1);
    return 0 <= index && index < std::ssize(arguments) ? &arguments[index] : nullptr;
}

} // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    while (!separator.empty() && Contains(text, separator)) {
        const size_t end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces = Split(text, separator);
    std::erase(pieces, "");
    return pieces;
}

std::string Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string TrimStart(std::string_view text) {
    std::u32string characters = ToCodePoints(text);
    characters.erase(characters.begin(), std::ranges::find_if_not(characters, IsWhiteSpace));
    return FromCodePoints(characters);
}

std::string TrimEnd(std::string_view text) {
    std::u32string characters = ToCodePoints(text);
    while (!characters.empty() && IsWhiteSpace(characters.back())) {
        characters.pop_back();
    }
    return FromCodePoints(characters);
}

bool IsBlank(std::string_view text) {
    return std::ranges::all_of(ToCodePoints(text), IsWhiteSpace);
}

bool Contains(std::string_view text, std::string_view fragment) {
    return text.find(fragment) != std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view oldValue, std::string_view newValue) {
    return Join(Split(text, oldValue), newValue);
}

std::string PadLeft(std::string_view text, int length, char padding) {
    return std::string(std::max(length - Length(text), 0), padding).append(text);
}

std::string ToUpper(std::string_view text, const std::string& culture) {
    return ToUtf8(ToUnicode(text).toUpper(icu::Locale(culture.c_str())));
}

std::string ToLower(std::string_view text, const std::string& culture) {
    return ToUtf8(ToUnicode(text).toLower(icu::Locale(culture.c_str())));
}

bool EqualsIgnoreCase(std::string_view first, std::string_view second) {
    return ToUnicode(first).caseCompare(ToUnicode(second), U_FOLD_CASE_DEFAULT) == 0;
}

bool IsLetter(char32_t character) {
    return IsInCategory(character, U_GC_L_MASK);
}

bool IsDigit(char32_t character) {
    return IsInCategory(character, U_GC_ND_MASK);
}

bool IsNumber(char32_t character) {
    return IsInCategory(character, U_GC_N_MASK);
}

bool IsWhiteSpace(char32_t character) {
    return u_isUWhiteSpace(static_cast<UChar32>(character));
}

std::u32string ToCodePoints(std::string_view text) {
    const icu::UnicodeString units = ToUnicode(text);
    std::u32string characters;
    for (int32_t position = 0; position < units.length(); position = units.moveIndex32(position, 1)) {
        characters += static_cast<char32_t>(units.char32At(position));
    }
    return characters;
}

std::string FromCodePoints(std::u32string_view characters) {
    icu::UnicodeString units;
    for (const char32_t character : characters) {
        units.append(static_cast<UChar32>(character));
    }
    return ToUtf8(units);
}

int Length(std::string_view text) {
    return ToUnicode(text).length();
}

std::string Left(std::string_view text, int length) {
    icu::UnicodeString units = ToUnicode(text);
    if (length < units.length()) {
        units.truncate(units.getChar32Start(std::max(length, 0)));
    }
    return ToUtf8(units);
}

std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        escaped += IsUnreservedInUrl(byte) ? std::string(1, byte) : fmt::format("%{:02X}", static_cast<uint8_t>(byte));
    }
    return escaped;
}

std::string FormatTexts(std::string_view pattern, std::span<const std::string> arguments) {
    std::string text;
    while (!pattern.empty()) {
        if (const std::string* argument = ArgumentAt(pattern, arguments)) {
            text += *argument;
            pattern.remove_prefix(pattern.find('}') + 1);
        } else {
            text += pattern.front();
            pattern.remove_prefix(pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1);
        }
    }
    return text;
}

} // namespace Strings
