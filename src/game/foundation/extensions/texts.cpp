/*
 * Cleans, cuts, marks up and inspects texts, each function returning a new value and leaving its
 * input alone. Cleaning by character works on code points, so that a character of several bytes is
 * kept or dropped whole, while searches for ASCII marks such as "<" or "[" work on the bytes
 * directly. Searches that find nothing lead to the unchanged text or a default, not to an error.
 */
#include "game/foundation/extensions/texts.h"

#include "engine/assets/phrases.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"

namespace Extensions {
namespace {

constexpr const char* NO_CAMPAIGN_CODE = "00";
/// Characters beyond this one take two UTF-16 units; names may hold none of them, not even letters.
constexpr char32_t LAST_SINGLE_UNIT = 0xFFFF;

bool IsInvalid(char32_t character) {
    const bool isOfAllowedClass =
        Strings::IsLetter(character) || Strings::IsNumber(character) || Strings::IsWhiteSpace(character);
    return !isOfAllowedClass || character > LAST_SINGLE_UNIT;
}

/// Each run of two or more white-space characters becomes one space.
std::string CollapseWhiteSpace(std::string_view text) {
    std::u32string collapsed;
    for (const char32_t character : Strings::ToCodePoints(text)) {
        if (Strings::IsWhiteSpace(character) && !collapsed.empty() && Strings::IsWhiteSpace(collapsed.back())) {
            // Only the second character of a run triggers this, so a lone tab stays a tab, while
            // two become one space.
            collapsed.back() = U' ';
        } else {
            collapsed += character;
        }
    }
    return Strings::FromCodePoints(collapsed);
}

std::string ReplaceAt(std::string_view text, size_t position, size_t length, std::string_view newValue) {
    std::string result(text);
    // Nothing found means no change; `replace` would throw at that position.
    return position == std::string_view::npos ? result : result.replace(position, length, newValue);
}

} // namespace

CleanedText RemoveInvalidCharacters(std::string_view text) {
    std::u32string characters = Strings::ToCodePoints(text);
    // Forbidden characters go first, so that the spaces around them meet and collapse: "a * b"
    // becomes "a b". Line breaks are white space, pass this filter and do not set the flag.
    const bool removedAny = std::erase_if(characters, IsInvalid) > 0;
    // Lines are joined with nothing between, so "a" and "b" on two lines become "ab".
    const std::string oneLine = RemoveNewLines(Strings::FromCodePoints(characters));
    // Only the start is trimmed; a space at the end stays.
    return {Strings::TrimStart(CollapseWhiteSpace(oneLine)), removedAny};
}

std::string RemoveNewLines(std::string_view text) {
    std::string result(text);
    std::erase_if(result, [](char character) { return character == '\r' || character == '\n'; });
    return result;
}

std::string RemoveHTMLTags(std::string_view text) {
    std::string result;
    while (true) {
        const size_t open = text.find('<');
        // Without a "<", `open` is npos and the search from there finds nothing either, so the one
        // test below ends the loop in both cases.
        const size_t close = text.find('>', open);
        if (close == std::string_view::npos) {
            // An opening mark that is never closed is kept with all that follows: "a < b" comes
            // back unchanged.
            return result.append(text);
        }
        result += text.substr(0, open);
        text.remove_prefix(close + 1);
    }
}

std::string ReplaceFirst(std::string_view text, std::string_view oldValue, std::string_view newValue) {
    // An empty `oldValue` is found at position 0, so `newValue` is put in front; in ReplaceLast it
    // goes to the end.
    return ReplaceAt(text, text.find(oldValue), oldValue.size(), newValue);
}

std::string ReplaceLast(std::string_view text, std::string_view oldValue, std::string_view newValue) {
    return ReplaceAt(text, text.rfind(oldValue), oldValue.size(), newValue);
}

std::string Shorten(std::string_view text, int maxCharacter) {
    if (Strings::Length(text) <= maxCharacter) {
        return std::string(text);
    }
    // A cut that falls just after a word keeps no space before the dot: "Twinkly Bubbles" to 9 is "Twinkly.".
    return Strings::TrimEnd(Strings::Left(text, maxCharacter - 1)) + ".";
}

std::string SetRichTextSize(std::string_view text, int size) {
    return fmt::format("<size={}>{}</size>", size, text);
}

std::string SetRichTextColor(std::string_view text, Color color) {
    // Clamping keeps each channel within two hexadecimal digits; a value of 1.5 would otherwise
    // need three and spoil the colour code.
    const auto byte = [](float channel) { return Numbers::RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", byte(color.r), byte(color.g), byte(color.b), text);
}

std::string ToUpperCase(std::string_view message) {
    return Strings::ToUpper(message, Phrases::CULTURE);
}

std::string Localize(const std::string& text) {
    return Phrases::Has(text) ? Phrases::Get(text) : text;
}

std::string ExtractCampaignCodeFromString(std::string_view text) {
    if (text.empty()) {
        Log::Warning("Input text is null or empty.");
        return NO_CAMPAIGN_CODE;
    }
    // Both brackets must be on the same line, and the first line with such a pair decides.
    for (const std::string& line : Strings::Split(text, '\n')) {
        const size_t open = line.find('[');
        if (const size_t close = line.find(']', open); close != std::string::npos) {
            // An empty pair gives an empty code, not the default. In "x[AB]y" the brackets are at
            // 1 and 4, so 2 characters are taken from 2.
            return line.substr(open + 1, close - open - 1);
        }
    }
    Log::Warning("No text found between '[' and ']'.");
    return NO_CAMPAIGN_CODE;
}

bool IsValidJson(std::string_view strInput) {
    const std::string text = Strings::Trim(strInput);
    // Bare values such as 5 or "a" are refused here although JSON allows them, and an empty text
    // ends here without a log entry.
    if (!text.starts_with('{') && !text.starts_with('[')) {
        return false;
    }
    // The parsed result is thrown away; what counts is whether the parser throws, and only
    // JsonError is turned into false.
    try {
        Json::Parse(text);
        return true;
    } catch (const JsonError& error) {
        Log::Info("{}", error.what());
        return false;
    }
}

} // namespace Extensions
