/*
 * Stores a number as a whole count of units and a scale, so that sums, products and comparisons
 * are integer work. Operands are brought to one scale in 128 bits, and sums and products return
 * through Fit, which brings them back under the digit limit. Floats and doubles come in by way of
 * their printed digits, not their binary value.
 */
#include "engine/core/decimal.h"

#include "engine/core/numbers.h"

namespace {

constexpr int MAX_SCALE = 18;
constexpr int FLOAT_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 15;

// An exponent of zero or less gives 1, which FromSignificantDigits relies on when it passes a
// negative one.
constexpr __int128 PowerOfTen(int exponent) {
    __int128 power = 1;
    for (int step = 0; step < exponent; ++step) {
        power *= 10;
    }
    return power;
}

constexpr __int128 UNITS_LIMIT = PowerOfTen(MAX_SCALE);

} // namespace

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    std::string digits(text);
    Decimal number;
    // "-4.99" becomes "-499" with scale 2. Only digits may follow the point, so a second point or
    // a late sign is refused.
    if (const size_t point = digits.find('.'); point != std::string::npos) {
        digits.erase(point, 1);
        if (digits.find_first_not_of("0123456789", point) != std::string::npos || digits.size() - point > MAX_SCALE) {
            return std::nullopt;
        }
        number.scale = static_cast<int>(digits.size() - point);
    }
    const auto parsed = Numbers::TryParseInt64(digits);
    if (!parsed) {
        return std::nullopt;
    }
    number.units = *parsed;
    return number;
}

Decimal Decimal::Parse(std::string_view text) {
    if (const auto number = TryParse(text)) {
        return *number;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not a decimal number", text));
}

Decimal Decimal::FromFloat(float value) {
    return FromSignificantDigits(value, FLOAT_DIGITS);
}

Decimal Decimal::FromDouble(double value) {
    return FromSignificantDigits(value, DOUBLE_DIGITS);
}

std::string Decimal::ToString() const {
    // Zeros pad the text so that a digit stands before the point: 5 units at scale 2 give "005"
    // and then "0.05". A minus sign takes one more place.
    std::string text = fmt::format("{:0{}}", units, scale + (units < 0 ? 2 : 1));
    if (scale > 0) {
        text.insert(text.size() - scale, 1, '.');
    }
    return text;
}

double Decimal::ToDouble() const {
    return static_cast<double>(units) / static_cast<double>(PowerOfTen(scale));
}

int64_t Decimal::ToInt64() const {
    return static_cast<int64_t>(units / PowerOfTen(scale));
}

Decimal Decimal::Floor() const {
    const Decimal whole = ToInt64();
    // ToInt64 cuts toward zero, so -4.99 first gives -4, which is above it and is lowered to -5.
    return whole > *this ? whole - 1 : whole;
}

Decimal Decimal::operator+(Decimal other) const {
    const int common = std::max(scale, other.scale);
    return Fit(UnitsAt(common) + other.UnitsAt(common), common);
}

Decimal Decimal::operator-(Decimal other) const {
    return *this + other * -1;
}

Decimal Decimal::operator*(Decimal other) const {
    return Fit(static_cast<__int128>(units) * other.units, scale + other.scale);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    const int common = std::max(scale, other.scale);
    return UnitsAt(common) <=> other.UnitsAt(common);
}

Decimal Decimal::Fit(__int128 wideUnits, int wideScale) {
    // Decimals are cut off, not rounded, one at a time; with none left, the whole part itself is
    // too long.
    while (wideScale > MAX_SCALE || wideUnits >= UNITS_LIMIT || wideUnits <= -UNITS_LIMIT) {
        if (wideScale == 0) {
            throw std::overflow_error("The decimal number is too large");
        }
        wideUnits /= 10;
        --wideScale;
    }
    Decimal number = static_cast<int64_t>(wideUnits);
    number.scale = wideScale;
    return number;
}

Decimal Decimal::FromSignificantDigits(double value, int digits) {
    // Negating the comparison makes it refuse NaN too.
    if (!(std::abs(value) < static_cast<double>(UNITS_LIMIT))) {
        throw std::overflow_error(fmt::format("{} does not fit a decimal number", value));
    }
    const std::string scientific = fmt::format("{:.{}e}", value, digits - 1);
    const size_t exponentMark = scientific.find('e');
    const Decimal mantissa = Parse(scientific.substr(0, exponentMark));
    // 2.3f prints as 2.300000e+00: 2300000 units at scale 6, trimmed below to 23 at scale 1. For
    // 1.5e10f the scale is 6 - 10 = -4, so the units are multiplied by 10^4 instead.
    const int wideScale = mantissa.scale - Numbers::ParseInt(scientific.substr(exponentMark + 1));

    Decimal number = Fit(mantissa.units * PowerOfTen(-wideScale), std::max(wideScale, 0));
    while (number.scale > 0 && number.units % 10 == 0) {
        number.units /= 10;
        --number.scale;
    }
    return number;
}

// largerScale must not be below scale, or the units come back unscaled.
__int128 Decimal::UnitsAt(int largerScale) const {
    return units * PowerOfTen(largerScale - scale);
}

void Codec<Decimal>::Read(Decimal& target, const Value& value, const Coding& coding) {
    // "1.5e3" fails here because of the letter after its point, and is then read as a double.
    if (const auto exact = Decimal::TryParse(value.AsText())) {
        target = *exact;
        return;
    }
    double number = 0;
    ReadValue(number, value, coding);
    target = Decimal::FromDouble(number);
}

Value Codec<Decimal>::Write(const Decimal& source, const Coding& coding) {
    // A number with all of its digits and decimals: through a double, those beyond the fifteenth would change.
    return Value::Scalar(source.ToString());
}
