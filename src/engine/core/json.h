#pragma once

#include "engine/core/fields.h"

using JsonError = ValueError;

/// JSON for anything that has a codec. The reader is blind to the case of names, ignores unknown members and keeps the
/// initial values of absent ones. The writer keeps the members' order and writes no white space.
namespace Json {

/// Throws `JsonError`. The name of a file only serves its message.
Value Parse(std::string_view text, std::string_view fileName = "");
std::optional<Value> TryParse(std::string_view text);
std::string Print(const Value& value);

template <class T>
Value ToValue(const T& record, JsonMode mode = JsonMode::OmitNulls) {
    return WriteValue(record, {.mode = mode});
}

template <class T>
T FromValue(const Value& value) {
    T record = T();
    ReadValue(record, value, {});
    return record;
}

template <class T>
std::string Write(const T& record, JsonMode mode = JsonMode::OmitNulls) {
    return Print(ToValue(record, mode));
}

/// Overwrites the members that the text has. Throws `JsonError`, perhaps with some of them already overwritten.
template <class T>
void Populate(std::string_view text, T& record) {
    ReadValue(record, Parse(text), {});
}

/// Throws `JsonError`.
template <class T>
T Read(std::string_view text) {
    return FromValue<T>(Parse(text));
}

/// Nothing for a text that is empty, broken, "null" or of the wrong shape.
template <class T>
std::optional<T> TryRead(std::string_view text) {
    try {
        const Value value = Parse(text);
        return value.IsNull() ? std::nullopt : std::optional<T>(FromValue<T>(value));
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

} // namespace Json
