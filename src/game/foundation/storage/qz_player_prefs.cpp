/*
 * Adds bools, unsigned numbers, dates and bounded counting to a store of ints, floats and strings.
 * Bools and unsigned numbers travel as ints and dates as quoted ISO text. `Increase` and
 * `Decrease` read an entry, work out the new value and write it back.
 */
#include "game/foundation/storage/qz_player_prefs.h"

#include <algorithm>

namespace QZPlayerPrefs {

namespace {

// Accepts up to 2147483647 and throws above it. `GetUInt` passes its default through here too, so
// a larger default throws even when the key has a value.
int ToSigned(unsigned value) {
    if (!std::in_range<int>(value)) {
        throw std::overflow_error("The preference store holds only signed integers");
    }
    return static_cast<int>(value);
}

int Saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

bool GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

void SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

unsigned GetUInt(std::string_view key, unsigned defaultValue) {
    return static_cast<unsigned>(GetInt(key, ToSigned(defaultValue)));
}

void SetUInt(std::string_view key, unsigned value) {
    SetInt(key, ToSigned(value));
}

std::optional<DateTime> GetDateTime(std::string_view key, std::optional<DateTime> defaultValue) {
    std::string text = GetString(key);
    // Removes the quotes that `SetDateTime` adds, so text with or without them is read. What does
    // not parse gives the default.
    std::erase(text, '"');
    const std::optional<DateTime> stored = DateTime::TryParse(text);
    return stored ? stored : defaultValue;
}

void SetDateTime(std::string_view key, DateTime dateTime) {
    SetString(key, '"' + dateTime.ToIsoString() + '"');
}

void Increase(std::string_view key, int value, int maxValue) {
    // The 64-bit sum cannot overflow before it is brought back into range. With 8 stored, adding 5
    // under a maximum of 10 stores 10.
    SetInt(key, std::min(Saturated(std::int64_t{GetInt(key)} + value), maxValue));
}

void Increase(std::string_view key, float value, float maxValue) {
    SetFloat(key, std::min(GetFloat(key) + value, maxValue));
}

bool Decrease(std::string_view key, int value, bool canBeNegative) {
    const int rest = Saturated(std::int64_t{GetInt(key)} - value);
    // A refused decrease writes nothing: taking 5 from 3 returns false and leaves 3, unless
    // negative results are allowed.
    const bool isAllowed = canBeNegative || rest >= 0;
    if (isAllowed) {
        SetInt(key, rest);
    }
    return isAllowed;
}

bool Decrease(std::string_view key, float value, bool canBeNegative) {
    const float rest = GetFloat(key) - value;
    const bool isAllowed = canBeNegative || rest >= 0;
    if (isAllowed) {
        SetFloat(key, rest);
    }
    return isAllowed;
}

} // namespace QZPlayerPrefs
