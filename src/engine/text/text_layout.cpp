/*
 * Turns tagged text into glyphs placed in a rectangle, in steps that build on one another. `Shape`
 * cuts the parsed characters into runs of one font and format and makes glyphs with the pen at the
 * origin. `Typesetter` breaks them into lines, and tries a scale by breaking the full-size glyphs
 * in a box enlarged by its inverse. Last, `TextLayout::Of` scales and moves the glyphs in place,
 * so all breaking has to be over by then. Positions count upwards, but baselines are counted down
 * from the top of the block.
 */
#include "engine/text/text_layout.h"

#include "engine/core/strings.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"

namespace {

// Parts of the font size. Capitals and digits are centred between the two.
constexpr float ASCENT = 0.915f;
constexpr float DESCENT = 0.185f;
constexpr float ITALIC_SLANT = 0.2f;
/// A text shrinks this far before a word that is too long is broken.
constexpr float SMALLEST_SCALE_FOR_WHOLE_WORDS = 0.4f;
constexpr float SMALLEST_SCALE = 0.05f;
constexpr int SHRINK_SEARCH_STEPS = 9;
/// Lets a text fit in exactly its preferred size.
constexpr float ROUNDING_SLACK = 1.001f;
constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

// The no-break space is not among these, so it holds two words together on a line.
bool IsSpace(char32_t character) {
    return character == U' ' || character == U'\t' || character == U'\n' || character == U'\u3000';
}

/// Joiners, the emoji selector, the keycap and the tags of flags.
bool ContinuesEmoji(char32_t character) {
    return character == U'\u200D' || character == U'\uFE0F' || character == U'\u20E3' || character >= U'\U000E0020';
}

// Ideographs and coloured emoji need no space between them to be parted.
bool MayBreakAfter(const TextGlyph& glyph) {
    const bool isIdeographic = glyph.character >= U'\u3040' && glyph.character <= U'\u9FFF';
    return IsSpace(glyph.character) || glyph.character == U'-' || isIdeographic ||
           (glyph.font && glyph.font->IsColored());
}

Font* ChooseFont(const RichText& text, std::size_t index, FontWeight weight, Font* previous) {
    const char32_t character = text.characters[index];
    Font& letters = Font::Of(text.formats[index].isBold ? FontWeight::Black : weight);
    // A joiner or selector stays with the font before it, so that the sequence is shaped as a
    // whole.
    if (previous && ContinuesEmoji(character)) {
        return previous;
    }
    // The selector U+FE0F after a character asks for its coloured form, even where the letters'
    // font has a plain one. A digit before it goes to the emoji font, if that has the digit.
    const bool asksForEmoji = index + 1 < text.characters.size() && text.characters[index + 1] == U'\uFE0F';
    const bool isLetter = !asksForEmoji && (character <= U' ' || letters.Has(character));
    // What neither font has falls to the letters' font.
    return !isLetter && Font::Emoji().Has(character) ? &Font::Emoji() : &letters;
}

/// A glyph with its pen at the origin.
TextGlyph MakeGlyph(const RichText& text, int index, Rect box, float advance) {
    const RichText::Format& format = text.formats[index];
    TextGlyph glyph{.quad = MakeQuad({box.min * format.size, box.max * format.size}),
                    .advance = advance * format.size,
                    .size = format.size,
                    .index = index,
                    .character = text.characters[index],
                    .hasInk = !box.IsEmpty(),
                    .color = format.color,
                    .link = format.link,
                    .sprite = format.sprite};
    for (Vertex& corner : glyph.quad) {
        // The slant grows with the height over the baseline: a corner 20 above it moves 4 to the
        // right, and one below it moves to the left.
        corner.position.x += format.isItalic ? corner.position.y * ITALIC_SLANT : 0;
    }
    return glyph;
}

/// Shapes characters that have one font and one format.
void ShapeRun(const RichText& text, int begin, int end, Font& font, float spacing, std::vector<TextGlyph>& glyphs) {
    if (const Sprite& sprite = text.formats[begin].sprite) {
        // A sprite is as high as a line and keeps its proportions: one twice as wide as high takes
        // 2.2 font sizes.
        const float width = (ASCENT + DESCENT) * sprite.Size().x / sprite.Size().y;
        for (int index = begin; index < end; ++index) {
            glyphs.push_back(MakeGlyph(text, index, {{0, -DESCENT}, {width, ASCENT}}, width + spacing));
        }
        return;
    }
    std::u32string run = text.characters.substr(begin, end - begin);
    // Control characters are shaped as spaces. The replacement is one for one, so the indices
    // still match, and the glyph takes its character from the original text, where a line break is
    // still to be seen.
    std::ranges::replace_if(run, [](char32_t character) { return character < U' '; }, U' ');
    for (const Font::Shaped& shaped : font.Shape(run)) {
        const int index = begin + shaped.index;
        const Rect box = font.Box(shaped.id);
        // A mark without an advance sits on its neighbour, and letter spacing there would tear the
        // two apart. A line break takes no room at all.
        const bool takesRoom = shaped.advance > 0 && text.characters[index] != U'\n';
        glyphs.push_back(MakeGlyph(text, index, {box.min + shaped.offset, box.max + shaped.offset},
                                   takesRoom ? shaped.advance + spacing : 0));
        glyphs.back().font = &font;
        glyphs.back().id = shaped.id;
    }
}

std::vector<TextGlyph> Shape(const RichText& text, const TextStyle& style) {
    std::vector<TextGlyph> glyphs;
    const int count = static_cast<int>(text.characters.size());
    glyphs.reserve(count);
    // A run grows while the format and the chosen font stay the same. The inner loop takes its
    // first character unchecked, so each turn gets further.
    for (int begin = 0, end = 0; begin < count; begin = end) {
        Font* font = ChooseFont(text, begin, style.weight, nullptr);
        do {
            ++end;
        } while (end < count && text.formats[end] == text.formats[begin] &&
                 ChooseFont(text, end, style.weight, font) == font);
        ShapeRun(text, begin, end, *font, style.letterSpacing, glyphs);
    }
    return glyphs;
}

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    /// Without the spaces at its end.
    float width = 0;
    float fontSize = 0;
    /// Below the top of the block.
    float baseline = 0;
};

/// The lines of a text at its full size.
struct Block {
    std::vector<Line> lines;
    Vec2 size;
    bool breaksWord = false;
};

/// Breaks shaped glyphs into lines and finds the scale at which they fit a box.
class Typesetter {
public:
    Typesetter(std::span<const TextGlyph> glyphs, const TextStyle& style, float fontSize, bool wraps, Vec2 box)
        : glyphs(glyphs), lineGap(style.lineHeight - ASCENT - DESCENT), outlines(2 * style.outlineWidth * fontSize),
          wraps(wraps), box(box.x > 0 ? box.x : UNLIMITED, box.y > 0 ? box.y : UNLIMITED) {}

    // Works in full-size units; only the room depends on the scale. An empty text gives no lines.
    Block Break(float scale) const {
        Block block;
        const float maxWidth = wraps ? RoomAt(scale).x - outlines : UNLIMITED;
        for (std::size_t begin = 0; begin < glyphs.size(); begin = block.lines.back().end) {
            Line line = Measure(begin, EndOfLine(begin, maxWidth, block.breaksWord));
            // The gap goes above every line but the first. Two lines of size 40 with a line height
            // of 1.2 have baselines at 36.6 and 84.6, which is 48 apart.
            line.baseline = block.size.y + (ASCENT + (block.lines.empty() ? 0 : lineGap)) * line.fontSize;
            block.size = {std::max(block.size.x, line.width + outlines), line.baseline + DESCENT * line.fontSize};
            block.lines.push_back(line);
        }
        return block;
    }

    // Halves the range between a scale taken as fitting and one that is too large. Nine steps
    // narrow 0.4 to 1 down to about 0.001. The lower end is returned, so the result has passed
    // `Fits` or is the limit the search began with.
    float ScaleThatFits() const {
        if (Fits(1, false)) {
            return 1;
        }
        // Words are broken only if they do not fit whole even at 0.4; the search then reaches down
        // to 0.05.
        const bool mayBreakWords = !Fits(SMALLEST_SCALE_FOR_WHOLE_WORDS, false);
        float fitting = mayBreakWords ? SMALLEST_SCALE : SMALLEST_SCALE_FOR_WHOLE_WORDS;
        float tooLarge = 1;
        for (int step = 0; step < SHRINK_SEARCH_STEPS; ++step) {
            const float middle = (fitting + tooLarge) / 2;
            (Fits(middle, mayBreakWords) ? fitting : tooLarge) = middle;
        }
        return fitting;
    }

private:
    // A box 200 wide offers about 400 at a scale of 0.5, as the glyphs are measured before
    // shrinking.
    Vec2 RoomAt(float scale) const { return box * ROUNDING_SLACK / scale; }

    bool Fits(float scale, bool mayBreakWords) const {
        const Block block = Break(scale);
        return block.size.x <= RoomAt(scale).x && block.size.y <= RoomAt(scale).y &&
               (mayBreakWords || !block.breaksWord);
    }

    // Returns the index after the line's last glyph. With advances of 10 and a width of 35, "ab
    // cd" passes the limit at the "c" and goes back to the break after the space, so the line ends
    // at 3. A word without such a break is cut where it passes the limit, and `breaksWord` reports
    // that.
    std::size_t EndOfLine(std::size_t begin, float maxWidth, bool& breaksWord) const {
        std::size_t lastBreak = begin;
        float width = 0;
        for (std::size_t index = begin; index < glyphs.size(); ++index) {
            const TextGlyph& glyph = glyphs[index];
            if (glyph.character == U'\n') {
                // The line break belongs to the line it ends, so one at the very end of the text
                // opens no further line.
                return index + 1;
            }
            width += glyph.advance;
            // The first glyph is taken however wide it is, or `Break` would never get on. Spaces
            // may hang over the edge, as `Measure` leaves them out of the width.
            if (width > maxWidth && index > begin && !IsSpace(glyph.character)) {
                breaksWord |= lastBreak == begin;
                return lastBreak == begin ? index : lastBreak;
            }
            if (MayBreakAfter(glyph)) {
                lastBreak = index + 1;
            }
        }
        return glyphs.size();
    }

    Line Measure(std::size_t begin, std::size_t end) const {
        Line line{begin, end};
        float pen = 0;
        for (const TextGlyph& glyph : glyphs.subspan(begin, end - begin)) {
            pen += glyph.advance;
            // The width follows the pen only at visible characters: spaces inside the line count,
            // those at its end do not.
            line.width = IsSpace(glyph.character) ? line.width : pen;
            // The largest glyph sets the height of the whole line.
            line.fontSize = std::max(line.fontSize, glyph.size);
        }
        return line;
    }

    std::span<const TextGlyph> glyphs;
    float lineGap;
    float outlines;
    bool wraps;
    Vec2 box;
};

void Place(TextGlyph& glyph, Vec2 pen, float scale, int line) {
    glyph.origin = pen;
    glyph.advance *= scale;
    glyph.size *= scale;
    glyph.line = line;
    for (Vertex& corner : glyph.quad) {
        corner.position = pen + corner.position * scale;
    }
}

} // namespace

// At size 40 a cell reaches from 7.4 below the baseline to 36.6 above it, whatever the letter's
// own shape.
Rect TextGlyph::Cell() const {
    return {origin - Vec2(0, DESCENT * size), origin + Vec2(advance, ASCENT * size)};
}

TextLayout TextLayout::Of(std::string_view text, const TextStyle& style, float fontSize, const TextOptions& options,
                          const Rect& rect) {
    RichText rich = RichText::Parse(text, fontSize, options.richText);
    TextLayout layout{.glyphs = Shape(rich, style),
                      .links = std::move(rich.links),
                      .plainText = Strings::FromCodePoints(rich.characters)};
    // The typesetter looks at the layout's own glyphs, which must not be added to or scaled while
    // it is in use.
    const Typesetter typesetter(layout.glyphs, style, fontSize, options.wrap, rect.Size());
    const float scale = options.shrinkToFit ? typesetter.ScaleThatFits() : 1;
    const Block block = typesetter.Break(scale);
    layout.fontSize = fontSize * scale;

    // The share of the spare room that goes to the left of the text, and below it.
    const Vec2 share(static_cast<float>(options.align) / 2, 1 - static_cast<float>(options.verticalAlign) / 2);
    // A side without length makes the spare room negative: centred text then lies evenly about the
    // rectangle's edge, and text aligned to the left starts there.
    const Vec2 corner = rect.min + (rect.Size() - block.size * scale) * share;
    layout.bounds = {corner, corner + block.size * scale};

    const float outline = style.outlineWidth * layout.fontSize;
    for (const Line& line : block.lines) {
        // A line shorter than the widest one is aligned within the block by the same share.
        const float spare = layout.bounds.Width() - 2 * outline - line.width * scale;
        Vec2 pen(corner.x + outline + spare * share.x, layout.bounds.max.y - line.baseline * scale);
        for (TextGlyph& glyph : std::span(layout.glyphs).subspan(line.begin, line.end - line.begin)) {
            Place(glyph, pen, scale, layout.lineCount);
            // `Place` has already scaled the advance.
            pen.x += glyph.advance;
        }
        ++layout.lineCount;
    }
    return layout;
}
