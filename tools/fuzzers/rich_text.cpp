// Any text, as a phrase, a nickname or a team message could hold it, for the text markup and the layout that follows.
// The first byte picks the layout's options and box; the rest is the text.

#include "engine/text/rich_text.h"
#include "engine/core/strings.h"
#include "engine/text/text_layout.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr float FONT_SIZE = 60;
constexpr std::array<Vec2, 4> BOXES = {Vec2(0, 0), Vec2(300, 0), Vec2(400, 120), Vec2(40, 40)};

[[noreturn]] void Fail(std::string_view what) {
    fmt::print(stderr, "{}\n", what);
    std::abort();
}

void Expect(bool isTrue, std::string_view what) {
    if (!isTrue) {
        Fail(what);
    }
}

void CheckMarkup(std::string_view text, bool readsTags) {
    const RichText rich = RichText::Parse(text, FONT_SIZE, readsTags);
    Expect(rich.formats.size() == rich.characters.size(), "Not every character has its format");
    for (const RichText::Format& format : rich.formats) {
        Expect(format.size > 0 && format.size <= FONT_SIZE * 20, "A size tag escaped its limits");
        Expect(format.link >= -1 && format.link < std::ssize(rich.links), "A character names a link that is not there");
    }
    if (!readsTags) {
        Expect(rich.links.empty(), "A text without tags has links");
    }
}

void CheckLayout(std::string_view text, std::uint8_t choice) {
    const TextOptions options = {
        .align = static_cast<TextAlign>(choice % 3),
        .wrap = (choice & 4) != 0,
        .shrinkToFit = (choice & 8) != 0,
        .richText = (choice & 16) != 0,
    };
    const Vec2 box = BOXES[(choice >> 5) % BOXES.size()];
    const TextLayout layout = TextLayout::Of(text, TextStyle(), FONT_SIZE, options, Rect::FromCenter({}, box));
    const int plainLength = static_cast<int>(Strings::ToCodePoints(layout.plainText).size());
    for (const TextGlyph& glyph : layout.glyphs) {
        Expect(glyph.line >= 0 && glyph.line < layout.lineCount, "A glyph lies on a line that is not there");
        Expect(glyph.index >= 0 && glyph.index < plainLength, "A glyph points outside the plain text");
        Expect(glyph.link >= -1 && glyph.link < std::ssize(layout.links), "A glyph names a link that is not there");
        Expect(std::isfinite(glyph.origin.x) && std::isfinite(glyph.origin.y), "A glyph has no place");
    }
    Expect(std::isfinite(layout.fontSize) && layout.fontSize > 0, "The layout lost its font size");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckMarkup(text, true);
    CheckMarkup(text, false);
    CheckLayout(text, data[0]);
    return 0;
}
