#pragma once

#include "engine/core/json.h"

/// One named value of a tracked event: a text, number, flag, enumeration (as its number), record or list. An empty
/// optional is left out of the event.
struct Parameter {
    template <class T>
    Parameter(std::string key, const T& value)
        : key(std::move(key)), value(Json::ToValue(value, JsonMode::OmitDefaults)) {}
    Parameter(std::string key, const char* text) : key(std::move(key)), value(text) {}
    Parameter(std::string key, const Value& value) : key(std::move(key)), value(value) {}

    std::string key;
    Value value;
};

using Parameters = std::vector<Parameter>;
