/*
 * Looks up a key's text in the remote configuration and turns it into the type asked for, with the
 * parser chosen at compile time. Only a missing key gives the fallback; text that is present but
 * does not parse is an error for the caller to handle.
 */
#include "game/startup/remote/remote_value.h"

#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/services/remote_config.h"

namespace {

// Case and outer spaces do not matter, so " TRUE " reads as true, while "yes" or an empty text
// throws.
bool ParseBool(const std::string& text) {
    const std::string word = Strings::ToLower(Strings::Trim(text));
    if (word == "true" || word == "1") {
        return true;
    }
    if (word == "false" || word == "0") {
        return false;
    }
    throw std::invalid_argument("Not a boolean: " + text);
}

} // namespace

template <class T>
T ReadRemoteValue(const std::string& key, T fallback) {
    const std::optional<std::string> text = Service<RemoteConfig>().Text(key);
    if (!text) {
        return fallback;
    }
    if constexpr (std::same_as<T, bool>) {
        return ParseBool(*text);
    } else if constexpr (std::same_as<T, int>) {
        return Numbers::ParseInt(*text);
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return Numbers::ParseInt64(*text);
    } else if constexpr (std::same_as<T, double>) {
        return Numbers::ParseDouble(*text);
    } else {
        return *text;
    }
}

// The template's body is visible only here, so a type without a line below fails at link time.
template bool ReadRemoteValue(const std::string&, bool);
template int ReadRemoteValue(const std::string&, int);
template std::int64_t ReadRemoteValue(const std::string&, std::int64_t);
template double ReadRemoteValue(const std::string&, double);
template std::string ReadRemoteValue(const std::string&, std::string);
