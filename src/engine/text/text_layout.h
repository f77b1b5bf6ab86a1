#pragma once

#include "engine/render/painter.h"
#include "engine/text/text_style.h"

class Font;

NAMED_ENUM(TextAlign, Left, Center, Right);
NAMED_ENUM(TextVerticalAlign, Top, Middle, Bottom);

/// One character as it is laid out, in the node's space. Spaces and line breaks are glyphs too, without ink.
struct TextGlyph {
    /// What is drawn, with a margin for the outline. Its colours multiply the text's.
    Quad quad;
    /// The pen's place on the baseline, and how far the pen then moves.
    Vec2 origin;
    float advance = 0;
    float size = 0;
    int line = 0;
    /// The place of its first code point in the text without tags.
    int index = 0;
    char32_t character = 0;
    bool hasInk = false;

    /// From a colour tag, in place of the text's colour and gradient.
    std::optional<Color> color;
    /// An index into `TextLayout::links`, or -1.
    int link = -1;
    /// Null for an inline sprite.
    Font* font = nullptr;
    unsigned id = 0;
    Sprite sprite;

    /// As wide as its advance and as high as its line.
    Rect Cell() const;
};

struct TextOptions {
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
    bool shrinkToFit = true;
    bool richText = true;

    bool operator==(const TextOptions&) const = default;
};

/// A text broken into lines and placed in a rectangle. It draws nothing.
struct TextLayout {
    /// A side of the rectangle that has no length sets no limit.
    static TextLayout Of(std::string_view text, const TextStyle& style, float fontSize, const TextOptions& options,
                         const Rect& rect);

    std::vector<TextGlyph> glyphs;
    std::vector<std::string> links;
    /// The text without its tags.
    std::string plainText;
    int lineCount = 0;
    /// After shrinking.
    float fontSize = 0;
    /// Around the lines.
    Rect bounds;
};
