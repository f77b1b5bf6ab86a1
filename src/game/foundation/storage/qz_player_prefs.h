#pragma once

#include "engine/core/date_time.h"
#include "engine/platform/preferences.h"
#include "game/foundation/storage/playerpref_keys.h"

#include <limits>

/// The preference store with the game's encodings: booleans and enumerations as integers, dates as JSON strings.
namespace QZPlayerPrefs {

using Preferences::DeleteAll;
using Preferences::DeleteKey;
using Preferences::GetFloat;
using Preferences::GetInt;
using Preferences::GetString;
using Preferences::HasKey;
using Preferences::SetFloat;
using Preferences::SetInt;
using Preferences::SetString;

bool GetBool(std::string_view key, bool defaultValue = false);
void SetBool(std::string_view key, bool value);

/// Both throw std::overflow_error for a value that a signed integer cannot hold.
unsigned GetUInt(std::string_view key, unsigned defaultValue = 0);
void SetUInt(std::string_view key, unsigned value);

template <class Enum>
Enum GetEnum(std::string_view key, Enum defaultValue = {}) {
    return static_cast<Enum>(GetInt(key, static_cast<int>(defaultValue)));
}
template <class Enum>
void SetEnum(std::string_view key, Enum value) {
    SetInt(key, static_cast<int>(value));
}

/// Also reads a date without its quotes; anything else gives the default.
std::optional<DateTime> GetDateTime(std::string_view key, std::optional<DateTime> defaultValue = std::nullopt);
void SetDateTime(std::string_view key, DateTime dateTime);

/// Caps the sum from above only.
void Increase(std::string_view key, int value = 1, int maxValue = std::numeric_limits<int>::max());
void Increase(std::string_view key, float value, float maxValue = std::numeric_limits<float>::max());
/// False, with nothing stored, when the result would be negative and may not be.
bool Decrease(std::string_view key, int value, bool canBeNegative = false);
bool Decrease(std::string_view key, float value, bool canBeNegative = false);

} // namespace QZPlayerPrefs
