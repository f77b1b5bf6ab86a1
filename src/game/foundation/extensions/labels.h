#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/date_time.h"

/// The short texts for durations, counts and levels.
namespace Extensions {

/// The values' texts with nothing between.
template <class... Values>
std::string ConcatenateString(const Values&... values) {
    return (std::string() + ... + fmt::format("{}", values));
}

/// "00:05:10"
std::string ConcatenateTimeString(std::initializer_list<int> values);

/// The two largest units of a duration in seconds, such as "1W 3D" or "5H 20M". With `dynamicText`, less than a day
/// reads as timer digits, which `shorten` cuts to minutes and seconds below an hour.
std::string GetTimeBasedStr(int amount, bool dynamicText = false, bool shorten = false);
/// Rounds to a whole second first.
std::string GetTimeBasedStr(float amount, bool dynamicText = false, bool shorten = false);
/// Drops the fraction of a second.
std::string GetTimeBasedStr(double amount, bool dynamicText = false, bool shorten = false);

/// A countdown, or "Finished" once it has run out.
std::string GetTimerText(int seconds, bool shortenText = false);
/// How long ago something happened, such as "2 H 5 M ago". A moment in the future reads as one second.
std::string GetElapsedTimeStr(DateTime time, std::optional<DateTime> currentTime = std::nullopt);

/// "x5"
std::string GetCountBasedStr(int amount, std::string_view prefix = "x");
/// The current level as analytics name it: "Level-007", "Repeated-012" or "Bonus-003".
std::string GetLevelIndexToLog();
/// With the separator, "1,234,567", as English writes it.
std::string ToString(int number, bool withNumberSeparator);

} // namespace Extensions
