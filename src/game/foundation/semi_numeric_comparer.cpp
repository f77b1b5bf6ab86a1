/*
 * Compares texts in stages: as whole numbers, then by a shared stem with a number at its end, and
 * otherwise as lower-case text.
 */
#include "game/foundation/semi_numeric_comparer.h"

#include "engine/core/strings.h"

#include <charconv>
#include <optional>

namespace {

std::optional<int> AsNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number that fits an int: "12a", an empty text and an overflowing
    // number all give none.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

std::size_t TrailingDigitsStart(std::string_view text) {
    // For a text of digits alone the search gives npos, and adding 1 wraps it to 0, the start of
    // the text.
    return text.find_last_not_of("0123456789") + 1;
}

int Sign(std::strong_ordering order) {
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

int SemiNumericComparer::Compare(std::string_view first, std::string_view second) {
    const auto firstNumber = AsNumber(first);
    const auto secondNumber = AsNumber(second);
    if (firstNumber && secondNumber) {
        return Sign(*firstNumber <=> *secondNumber);
    }
    if (firstNumber || secondNumber) {
        return firstNumber ? -1 : 1;
    }

    const std::size_t firstDigits = TrailingDigitsStart(first);
    const std::size_t secondDigits = TrailingDigitsStart(second);
    // Stems must match exactly, case included; "level2" and "Level10" go on to the comparison
    // below.
    if (first.substr(0, firstDigits) == second.substr(0, secondDigits)) {
        // An empty optional sorts before any number, so "Level" precedes "Level9", and 9 precedes
        // 10.
        return Sign(AsNumber(first.substr(firstDigits)) <=> AsNumber(second.substr(secondDigits)));
    }
    return Sign(Strings::ToLower(first) <=> Strings::ToLower(second));
}
