#pragma once

#include <string_view>

/// Orders texts that end in numbers as a person would: 7, Level, Level9, Level10.
namespace SemiNumericComparer {

/// Negative, zero or positive.
int Compare(std::string_view first, std::string_view second);

} // namespace SemiNumericComparer
