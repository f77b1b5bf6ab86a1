#pragma once

#include "engine/render/sprite.h"
#include "engine/text/text_style.h"

#include <unordered_map>

struct hb_font_t;

/// One of the installed fonts. Lengths are parts of the font size. A font and its drawn glyphs last for the process.
class Font {
public:
    struct Shaped {
        unsigned id;
        /// The first of the characters that it stands for.
        int index;
        float advance;
        Vec2 offset;
    };

    static Font& Of(FontWeight weight);
    static Font& Emoji();
    Font(const Font&) = delete;
    ~Font();

    /// The value of a glyph's field at this distance outside its outline.
    static float ThresholdAt(float distance);

    /// Its glyphs are colour pictures rather than distance fields.
    bool IsColored() const { return isColored; }
    bool Has(char32_t character) const;
    std::vector<Shaped> Shape(std::u32string_view text) const;

    /// Where a glyph's image goes, from the pen; empty for one without ink. It draws nothing.
    Rect Box(unsigned glyph);
    /// Drawn on first use.
    const Sprite& Image(unsigned glyph);

private:
    explicit Font(const char* file);

    Rect Measure(unsigned glyph) const;
    Sprite DrawField(unsigned glyph);
    Sprite DecodePicture(unsigned glyph) const;

    hb_font_t* font;
    bool isColored;
    std::unordered_map<unsigned, Rect> boxes;
    std::unordered_map<unsigned, Sprite> images;
};
