/*
 * Builds an enumeration's table by splitting the source text of its enumerators, then answers
 * lookups by a linear search.
 */
#include "engine/core/named_enum.h"

#include <algorithm>
#include <sstream>
#include <strings.h>

EnumTable::EnumTable(std::string_view typeName, std::string_view declaration) : typeName(typeName) {
    std::string compact(declaration);
    std::erase(compact, ' ');
    std::istringstream list(compact);
    int value = 0;
    // Counts as the language does: "Normal,Hard,VeryHard=5" gives 0, 1 and 5, and a further name
    // would get 6.
    for (std::string enumerator; std::getline(list, enumerator, ','); ++value) {
        const std::size_t equals = enumerator.find('=');
        if (equals != std::string::npos) {
            value = std::stoi(enumerator.substr(equals + 1));
        }
        entries.push_back({enumerator.substr(0, equals), value});
    }
}

std::string EnumTable::NameOf(int value) const {
    // Where two names share a value, the one declared first wins.
    const auto entry = std::ranges::find(entries, value, &Entry::value);
    return entry != entries.end() ? entry->name : std::to_string(value);
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    const auto entry = std::ranges::find_if(entries, [name](const Entry& candidate) {
        // The sizes are compared first, as strncasecmp alone would accept a longer name with the
        // same beginning.
        return candidate.name.size() == name.size() &&
               strncasecmp(candidate.name.data(), name.data(), name.size()) == 0;
    });
    return entry != entries.end() ? std::optional(entry->value) : std::nullopt;
}
