/*
 * Turns a sprite into a self-contained SVG by copying in what it refers to and replacing palette
 * names by colour values. Add fills the stores of elements, colours and style sheets, and has to
 * run before a sprite that needs them is resolved. Resolve applies the tone to the sprite, then
 * follows its references and pulls in definitions through Instantiate until none is left open.
 * Tones and shades are recognised as the part of a name after its last hyphen.
 */
#include "baker/art/definitions.h"

#include <set>
#include <stdexcept>

#include <fmt/format.h>

namespace baker {

namespace {

const std::string TONE = "tone";
const std::string TONE_SUFFIX = "-tone";
const std::set<std::string> COLOUR_ATTRIBUTES = {"fill", "stroke", "color", "stop-color", "flood-color"};
const std::set<std::string> SHADES = {"light", "base", "dark", "deep"};

using WordMapper = std::function<std::string(const std::string&)>;

/// Replaces each run of name characters. A leading '#' counts as a part of its word.
std::string MapWords(const std::string& text, const WordMapper& map) {
    // Words end at any character outside this set. "url(#ball-tone)" gives "url", "#ball-tone"
    // and, after the bracket, an empty word, so a mapper has to accept "" as well.
    constexpr const char* LETTERS = "#-_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string mapped;
    size_t position = 0;
    while (position < text.size()) {
        const size_t start = std::min(text.find_first_of(LETTERS, position), text.size());
        const size_t end = std::min(text.find_first_not_of(LETTERS, start), text.size());
        mapped += text.substr(position, start - position) + map(text.substr(start, end - start));
        position = end;
    }
    return mapped;
}

/// The part of a name after its last hyphen.
std::string LastPart(const std::string& name) {
    // Without a hyphen, npos + 1 wraps to 0 and the whole name is returned.
    return name.substr(name.rfind('-') + 1);
}

std::string WithLastPart(const std::string& name, const std::string& part) {
    return name.substr(0, name.rfind('-') + 1) + part;
}

const std::string& Required(const std::string& tone, const std::string& user) {
    if (tone.empty()) {
        throw std::runtime_error(fmt::format("\"{}\" needs data-tones on the sprite", user));
    }
    return tone;
}

void CollectUrls(const std::string& text, std::vector<std::string>& references) {
    constexpr std::string_view OPENING = "url(#";
    for (size_t found = text.find(OPENING); found != std::string::npos; found = text.find(OPENING, found + 1)) {
        const size_t start = found + OPENING.size();
        references.push_back(text.substr(start, text.find(')', start) - start));
    }
}

// Adds to both collections. The references may hold repeats, which Resolve skips.
void CollectLinks(Element& root, std::set<std::string>& ids, std::vector<std::string>& references) {
    root.Visit([&](Element& element) {
        ids.insert(element.Attribute("id"));
        CollectUrls(element.text, references);
        for (const auto& [key, value] : element.attributes) {
            if (key == "href" && value.starts_with('#')) {
                references.push_back(value.substr(1));
            }
            CollectUrls(value, references);
        }
    });
}

} // namespace

void Definitions::Add(Element document) {
    document.Visit([this](Element& element) {
        const std::string id = element.Attribute("id");
        if (element.name == "feDropShadow") {
            throw std::runtime_error("the SVG library draws nothing through feDropShadow: use the filter #drop");
        }
        if (element.name == "colour") {
            colours[id] = element.Attribute("value");
        } else if (element.name == "tone") {
            // The id "red" defines "red", which equals its base, and also "red-light", "red-base",
            // "red-dark" and "red-deep".
            colours[id] = element.Attribute("base");
            for (const std::string& shade : SHADES) {
                colours[id + "-" + shade] = element.Attribute(shade);
            }
        } else if (element.name == "style") {
            styles.push_back(element);
        } else if (!id.empty()) {
            elements[id] = element;
        }
    });
}

Element Definitions::Resolve(Element sprite, const std::string& tone) const {
    if (!tone.empty() && !colours.contains(tone + "-base")) {
        throw std::runtime_error(fmt::format("there is no tone \"{}\"", tone));
    }
    sprite.attributes["xmlns"] = "http://www.w3.org/2000/svg";
    // Only defs directly under the sprite are dropped. Whatever it refers to in them has to be
    // known through Add.
    std::erase_if(sprite.children, [](const Element& child) { return child.name == "defs"; });
    sprite.children.insert(sprite.children.begin(), {.name = "defs", .children = styles});
    // Comes after the style sheets are inserted, so that they are toned too, and before the links
    // are collected, so that "#ball-tone" is already "#ball-red" when it is looked up.
    ApplyTone(sprite, tone);

    std::set<std::string> ids;
    std::vector<std::string> references;
    CollectLinks(sprite, ids, references);
    while (!references.empty()) {
        const std::string id = references.back();
        references.pop_back();
        // The ids are those already in the document, the sprite's own included. A definition used
        // twice is thus copied once, and circular references come to an end.
        if (ids.contains(id)) {
            continue;
        }
        std::optional<Element> definition = Instantiate(id, tone);
        if (!definition) {
            throw std::runtime_error(fmt::format("nothing has the id \"{}\"", id));
        }
        CollectLinks(*definition, ids, references);
        // The front child is the defs element inserted above. The links have to be collected
        // before the move empties the definition.
        sprite.children.front().children.push_back(std::move(*definition));
    }
    return sprite;
}

std::optional<Element> Definitions::Instantiate(const std::string& id, const std::string& tone) const {
    // An element with exactly this id wins over a template. Otherwise "ball-red" copies
    // "ball-tone" if "red-base" is a colour, and is drawn in red whatever the sprite's own tone
    // is.
    const bool isTemplate = !elements.contains(id) && colours.contains(LastPart(id) + "-base");
    const auto found = elements.find(isTemplate ? WithLastPart(id, TONE) : id);
    if (found == elements.end()) {
        return std::nullopt;
    }
    Element definition = found->second;
    ApplyTone(definition, isTemplate ? LastPart(id) : tone);
    return definition;
}

void Definitions::ApplyTone(Element& root, const std::string& tone) const {
    const WordMapper toneId = [&](const std::string& word) {
        // With no tone, an id keeps its "-tone" ending, whereas a reference with that ending
        // throws.
        return word.ends_with(TONE_SUFFIX) && !tone.empty() ? WithLastPart(word, tone) : word;
    };
    const WordMapper toneReference = [&](const std::string& word) {
        const bool isToned = word.starts_with('#') && word.ends_with(TONE_SUFFIX);
        return isToned ? WithLastPart(word, Required(tone, word)) : word;
    };
    const WordMapper paint = [&](const std::string& word) {
        // A word with '#' is a reference or a hex colour. "#fff" does not end in "-tone" and
        // passes unchanged.
        return word.starts_with('#') ? toneReference(word) : ResolveColour(word, tone);
    };

    root.Visit([&](Element& element) {
        for (auto& [key, value] : element.attributes) {
            if (key == "id") {
                value = toneId(value);
            } else if (key == "style" || COLOUR_ATTRIBUTES.contains(key)) {
                value = MapWords(value, paint);
            } else if (value.find('#') != std::string::npos) {
                value = MapWords(value, toneReference);
            }
        }
        if (element.name == "style") {
            // Selectors and property names go through the same lookup as colours, so a class
            // called "button-dark" throws unless the palette has that name.
            element.Visit([&](Element& rules) { rules.text = MapWords(rules.text, paint); });
        }
    });
}

std::string Definitions::ResolveColour(const std::string& word, const std::string& tone) const {
    // In the tone "red", "tone-dark" is looked up as "red-dark". A bare "dark" is not a shade. A
    // hyphenated word that ends in a shade has to be in the palette, while other unknown words,
    // such as "none", are returned as they are.
    const bool isShade = word != LastPart(word) && SHADES.contains(LastPart(word));
    const bool isToned = isShade && word == TONE + "-" + LastPart(word);
    const auto found = colours.find(isToned ? Required(tone, word) + "-" + LastPart(word) : word);
    if (found != colours.end()) {
        return found->second;
    }
    if (isShade) {
        throw std::runtime_error(fmt::format("there is no colour \"{}\"", word));
    }
    return word;
}

} // namespace baker
