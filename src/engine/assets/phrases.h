#pragma once

#include "engine/core/strings.h"

#include <vector>

/// The texts that the player reads, by key, from all the files under assets/phrases/.
namespace Phrases {

/// The culture of the phrases' language, for rules of case.
inline constexpr const char* CULTURE = "en";

/// The languages that the phrases are written in, by their English names.
const std::vector<std::string>& Languages();
const std::string& CurrentLanguage();
/// A language that the phrases are not written in changes nothing.
void SetCurrentLanguage(const std::string& language);

bool Has(std::string_view key);
/// A missing phrase is a logged exception, and gives its key.
std::string Get(std::string_view key);
/// Throws for a missing phrase: for codecs, which report it with the asset's file and line.
void Require(std::string_view key);

/// Fills the phrase's "{0}", "{1}"...
template <class First, class... Rest>
std::string Get(std::string_view key, const First& first, const Rest&... rest) {
    return Strings::Format(Get(key), first, rest...);
}

} // namespace Phrases
