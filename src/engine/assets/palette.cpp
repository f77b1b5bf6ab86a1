/*
 * Looks up colours in a YAML document that is fetched on the first call.
 */
#include "engine/assets/palette.h"

#include "engine/assets/assets.h"

std::optional<Color> Palette::Find(std::string_view name) {
    static const Value& palette = Assets::Document("config/palette.yaml");
    const Value* entry = palette.Find(name);
    // A name without an entry is parsed as a colour itself.
    return Color::Parse(entry ? entry->AsText() : name);
}

Color Palette::Get(std::string_view name) {
    const std::optional<Color> color = Find(name);
    if (!color) {
        throw std::invalid_argument(fmt::format("The palette has no colour \"{}\"", name));
    }
    return *color;
}
