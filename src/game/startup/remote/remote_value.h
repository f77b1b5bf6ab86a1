#pragma once

#include <string>

/// Reads the remote configuration by type: bool, int, std::int64_t, double or std::string. The fallback stands in for a
/// key without a value; a value that is not of the type throws std::invalid_argument.
template <class T>
T ReadRemoteValue(const std::string& key, T fallback);

inline std::string ReadRemoteText(const std::string& key, const std::string& fallback = "") {
    return ReadRemoteValue(key, fallback);
}
