/*
 * Reads the named text styles from the assets on the first request and keeps them for the rest of
 * the run. `ReadStyles` first gathers the definitions of all files, then `Resolve` builds each
 * style on top of the one it is like, so the order of files and entries does not matter.
 */
#include "engine/text/text_style.h"

#include "engine/assets/assets.h"

namespace {

/// An entry of a styles file. `like` names a style, of any file, to start from.
struct StyleEntry {
    std::string like;
    TextStyle style;

    void Describe(Fields& fields) {
        fields("like", like);
        fields("weight", style.weight);
        fields("size", style.size);
        fields("color", style.color);
        fields("gradient", style.gradient);
        fields("outlineWidth", style.outlineWidth);
        fields("outlineColor", style.outlineColor);
        fields("underlayOffset", style.underlayOffset);
        fields("underlayColor", style.underlayColor);
        fields("letterSpacing", style.letterSpacing);
        fields("lineHeight", style.lineHeight);
    }
};

using Definitions = std::map<std::string, const Value*>;

TextStyle Resolve(const Value& definition, const Definitions& definitions, std::size_t depth = 0) {
    StyleEntry entry;
    if (const Value* like = definition.Find("like")) {
        const auto base = definitions.find(like->AsText());
        // A chain without a loop is shorter than the number of definitions. Of two styles that are
        // like each other, the fourth call, at depth 3, stops the recursion.
        if (base == definitions.end() || depth > definitions.size()) {
            like->Fail("this style is unknown, or is like itself");
        }
        entry.style = Resolve(*base->second, definitions, depth + 1);
    }
    // Read over the base, so that the entry's own values replace the inherited ones.
    ReadValue(entry, definition, {.format = Coding::Format::Asset});
    // Set last, as the base brought its own name along.
    entry.style.name = definition.Key();
    return entry.style;
}

std::map<std::string, TextStyle, std::less<>> ReadStyles() {
    // Holds pointers into the documents, which have to stay loaded until the styles are resolved.
    Definitions definitions;
    for (const std::string& file : Assets::List("config/text_styles", ".yaml")) {
        for (const Value& definition : Assets::Document(file).Members()) {
            if (!definitions.emplace(definition.Key(), &definition).second) {
                definition.Fail("there is another text style of this name");
            }
        }
    }
    std::map<std::string, TextStyle, std::less<>> styles;
    for (const auto& [name, definition] : definitions) {
        styles[name] = Resolve(*definition, definitions);
    }
    return styles;
}

} // namespace

void TextGradient::Describe(Fields& fields) {
    fields.Required("top", top);
    fields.Required("bottom", bottom);
}

const TextStyle& TextStyle::Named(std::string_view name) {
    // If reading throws, the static stays unset and the next call tries again.
    static const auto styles = ReadStyles();
    const auto found = styles.find(name);
    if (found == styles.end()) {
        throw std::runtime_error(fmt::format("There is no text style \"{}\"", name));
    }
    return found->second;
}
