#include "game/server/transport/query_string.h"

#include "engine/core/strings.h"

std::string Extensions::ConcatenateParameters(std::string text, const Query& parameters) {
    for (const auto& [key, value] : parameters) {
        if (value.text) {
            // Colons stay, so that a date travels as the server has always seen it.
            const std::string escaped = Strings::Replace(Strings::EscapeUrl(*value.text), "%3A", ":");
            text += fmt::format("{}{}={}", Strings::Contains(text, "?") ? '&' : '?', key, escaped);
        }
    }
    return text;
}
