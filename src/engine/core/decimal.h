#pragma once

#include "engine/core/codecs.h"

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// An exact decimal number of up to 18 digits, for prices. It remembers its decimals: 5.00 prints as "5.00" and
/// equals 5. A result with more digits loses decimals; one whose whole part does not fit throws std::overflow_error.
class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::integral auto whole) : units(whole) {}

    /// Reads such as "-4.99".
    static std::optional<Decimal> TryParse(std::string_view text);
    /// Throws std::invalid_argument where TryParse gives nothing.
    static Decimal Parse(std::string_view text);
    /// Keeps seven significant digits, so that 2.3f gives 2.3.
    static Decimal FromFloat(float value);
    /// Keeps fifteen significant digits.
    static Decimal FromDouble(double value);

    std::string ToString() const;
    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    /// Cuts toward zero.
    int64_t ToInt64() const;

    Decimal Floor() const;
    /// What is left after the whole part is taken away; it has the number's sign.
    Decimal Fraction() const { return *this - Decimal(ToInt64()); }

    Decimal operator+(Decimal other) const;
    Decimal operator-(Decimal other) const;
    Decimal operator*(Decimal other) const;
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

private:
    static Decimal Fit(__int128 wideUnits, int wideScale);
    static Decimal FromSignificantDigits(double value, int digits);
    __int128 UnitsAt(int largerScale) const;

    /// The number is units / 10^scale.
    int64_t units = 0;
    int scale = 0;
};

/// A number, or a text that holds one.
DECLARE_CODEC(Decimal);
