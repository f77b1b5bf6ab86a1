#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Rounding, conversion and parsing that are defined for every input and blind to the locale.
/// Conversions to integers stop at the ends of the type's range, and give 0 for NaN.
namespace Numbers {

/// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
double Round(double value, int decimals = 0);
/// Halves go away from zero: 2.5 gives 3.
double RoundAwayFromZero(double value, int decimals = 0);

/// Cuts toward zero.
int ToInt(double value);
int64_t ToInt64(double value);
/// Halves go to the even neighbour.
int RoundToInt(double value);
int RoundAwayToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

/// The sum, stopped at the ends of the range of int.
int SaturatingAdd(int first, int second);

/// The whole text must be the number, but for white space around it and a sign. The decimal separator is a point.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
/// Only finite numbers.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

/// These throw std::invalid_argument where the ones above give nothing.
int ParseInt(std::string_view text);
int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

} // namespace Numbers
