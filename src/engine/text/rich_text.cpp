/*
 * Reads a text once from left to right and gives each character a copy of the format in force at
 * that point. Colour, size and link each have a stack of outer values, so their tags may nest or
 * overlap freely; bold and italic are plain switches. When a tag is refused, nothing has changed
 * yet, and its "<" and what follows are added as ordinary characters.
 */
#include "engine/text/rich_text.h"

#include "engine/core/codecs.h"
#include "engine/core/strings.h"

#include <charconv>

namespace {

constexpr float MAX_SIZE_FACTOR = 20;

/// A colour as assets write it.
std::optional<Color> ParseColor(const std::string& text) {
    try {
        Color color;
        ReadValue(color, Value(text), {.format = Coding::Format::Asset});
        return color;
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

// With a font size of 40, "150%" gives 60, "30" gives 30 and "5000" is cut to 800. Zero, negative
// numbers and other units such as "12px" are refused. A percentage refers to the font size of the
// whole text, not to an enclosing size tag.
std::optional<float> ParseSize(std::string_view text, float fontSize) {
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const std::string_view unit = text.substr(end - text.data());
    const float size = unit == "%" ? fontSize * number / 100 : number;
    const bool isSound = error == std::errc() && (unit.empty() || unit == "%") && size > 0;
    return isSound ? std::optional(std::min(size, fontSize * MAX_SIZE_FACTOR)) : std::nullopt;
}

class Parser {
public:
    explicit Parser(float fontSize) : fontSize(fontSize) { format.size = fontSize; }

    // `characters` and `formats` grow only here, which keeps them equally long.
    void Add(char32_t character) {
        result.characters.push_back(character);
        result.formats.push_back(format);
    }

    /// Takes what stands between "<" and ">"; false when that is no tag.
    bool TakeTag(const std::string& tag) {
        if (tag.starts_with('/')) {
            return Close(tag.substr(1));
        }
        const std::size_t equals = tag.find('=');
        // With the quotes taken out, `size="30"` and `size=30` mean the same.
        const std::string value = equals == tag.npos ? "" : Strings::Replace(tag.substr(equals + 1), "\"", "");
        return Open(tag.substr(0, equals), value);
    }

    RichText result;

private:
    // The identity type leaves `value` out of the deduction, so it converts to what the stack
    // holds. The result is true so that callers can return it directly.
    template <class T>
    static bool Push(std::vector<T>& outer, T& current, std::type_identity_t<T> value) {
        outer.push_back(std::exchange(current, value));
        return true;
    }

    // A closing tag without an opening one is still taken out of the text, but changes nothing.
    template <class T>
    static bool Pop(std::vector<T>& outer, T& current) {
        if (!outer.empty()) {
            current = outer.back();
            outer.pop_back();
        }
        return true;
    }

    bool Open(const std::string& name, const std::string& value) {
        if (name == "color") {
            const std::optional<Color> color = ParseColor(value);
            return color && Push(outerColors, format.color, color);
        }
        if (name == "size") {
            const std::optional<float> size = ParseSize(value, fontSize);
            return size && Push(outerSizes, format.size, *size);
        }
        if (name == "link") {
            // Each opening tag adds an entry, even for a repeated value, so two links stay
            // distinct by index.
            result.links.push_back(value);
            return Push(outerLinks, format.link, static_cast<int>(result.links.size()) - 1);
        }
        // An unknown sprite falls through to `Switch`, which refuses the name, so the tag remains
        // visible.
        if (const Sprite sprite = name == "sprite" ? Sprite::Find(value) : Sprite()) {
            Add(RichText::SPRITE_MARK);
            // Only the mark's own format gets the sprite; in `format` it would pass to all the
            // characters that follow.
            result.formats.back().sprite = sprite;
            return true;
        }
        if (name == "br") {
            Add(U'\n');
            return true;
        }
        return Switch(name, true);
    }

    bool Close(const std::string& name) {
        if (name == "color") {
            return Pop(outerColors, format.color);
        }
        if (name == "size") {
            return Pop(outerSizes, format.size);
        }
        return name == "link" ? Pop(outerLinks, format.link) : Switch(name, false);
    }

    // These do not nest: after two opening "b" tags, one closing tag ends the bold.
    bool Switch(const std::string& name, bool isOn) {
        if (name != "b" && name != "i") {
            return false;
        }
        (name == "b" ? format.isBold : format.isItalic) = isOn;
        return true;
    }

    float fontSize;
    RichText::Format format;
    std::vector<std::optional<Color>> outerColors;
    std::vector<float> outerSizes;
    std::vector<int> outerLinks;
};

} // namespace

RichText RichText::Parse(std::string_view text, float fontSize, bool readsTags) {
    const std::u32string source = Strings::ToCodePoints(text);
    Parser parser(fontSize);
    for (std::size_t index = 0; index < source.size(); ++index) {
        // The search stops at another "<" too, so in "1 < 2 <b>" the first sign stays text and the
        // tag is still found.
        const std::size_t end =
            readsTags && source[index] == U'<' ? source.find_first_of(U"<>", index + 1) : source.npos;
        const bool isClosed = end != source.npos && source[end] == U'>';
        if (isClosed && parser.TakeTag(Strings::FromCodePoints(source.substr(index + 1, end - index - 1)))) {
            // The loop's own step then passes the ">".
            index = end;
        } else if (source[index] != U'\r') {
            parser.Add(source[index]);
        }
    }
    return std::move(parser.result);
}
