#pragma once

#include <optional>

#include "baker/art/xml.h"

namespace baker {

/// What a sprite may refer to: every element with an id, the style sheets, and the colours of the palette.
///
/// The word "tone" in a colour ("tone-dark") or at the end of a reference ("#ball-tone") stands for the tone being
/// baked. An element whose id ends in "-tone" is a template: "#ball-red" is "ball-tone" drawn in red.
class Definitions {
public:
    /// Takes in the definitions of a document. They hide earlier ones of the same id.
    void Add(Element document);

    /// The sprite as an SVG document that stands alone. It holds only the definitions that the sprite uses, so editing
    /// any other leaves the text, and with it the cache key, the same. `tone` may be empty.
    Element Resolve(Element sprite, const std::string& tone) const;

private:
    std::optional<Element> Instantiate(const std::string& id, const std::string& tone) const;
    void ApplyTone(Element& root, const std::string& tone) const;
    std::string ResolveColour(const std::string& word, const std::string& tone) const;

    std::map<std::string, Element> elements;
    std::map<std::string, std::string> colours;
    std::vector<Element> styles;
};

} // namespace baker
