/*
 * Prepares the text of a sprite in one walk down its tree. The walk hands font size and alignment
 * on to the children, since a picture that replaces an emoji is placed by values that the text may
 * inherit. For a text with a single child, the content is shaped with the colour font, and if that
 * yields a picture, the text element itself becomes an image. The font is loaded when first needed
 * and then kept.
 */
#include "baker/art/lettering.h"

#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <glib.h>
#include <hb-ot.h>

namespace baker {

namespace {

constexpr const char* GAME_FONT = "M PLUS 2";
constexpr const char* EMOJI_FONT_FILE = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// The box of an emoji's picture, in font sizes.
constexpr double EMOJI_WIDTH = 136.0 / 109;
constexpr double EMOJI_HEIGHT = 128.0 / 109;
constexpr double EMOJI_ASCENT = 101.0 / 109;

using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;
using Font = std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)>;

/// The inherited properties that place an emoji.
struct TextStyle {
    std::string size = "16";
    std::string anchor;
    std::string baseline;
};

Font LoadEmojiFont() {
    const Blob file(hb_blob_create_from_file_or_fail(EMOJI_FONT_FILE), hb_blob_destroy);
    if (!file) {
        throw std::runtime_error(fmt::format("cannot read {}", EMOJI_FONT_FILE));
    }
    hb_face_t* face = hb_face_create(file.get(), 0);
    Font font(hb_font_create(face), hb_font_destroy);
    // The font holds its own reference to the face, and the face one to the file's blob, so the
    // local references can be released.
    hb_face_destroy(face);
    return font;
}

/// The text's picture as a data URL, or "" if the text is not one emoji.
std::string FindEmoji(const std::string& text) {
    // ASCII text, the empty string included, leaves here and does not cause the font to be loaded.
    if (g_str_is_ascii(text.c_str())) {
        return "";
    }
    static const Font font = LoadEmojiFont();
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf8(buffer.get(), text.c_str(), -1, 0, -1);
    hb_buffer_guess_segment_properties(buffer.get());
    // Otherwise an invisible character, such as a variation selector, could count as a second
    // glyph.
    hb_buffer_set_flags(buffer.get(), HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    hb_shape(font.get(), buffer.get(), nullptr, 0);
    if (hb_buffer_get_length(buffer.get()) != 1) {
        return "";
    }

    // After shaping, this field holds the font's glyph index, not a Unicode character. A single
    // accented letter may get this far too; without a picture its length is 0 and the result is
    // "".
    const hb_codepoint_t glyph = hb_buffer_get_glyph_infos(buffer.get(), nullptr)->codepoint;
    const Blob png(hb_ot_color_glyph_reference_png(font.get(), glyph), hb_blob_destroy);
    unsigned length = 0;
    const auto* bytes = reinterpret_cast<const guchar*>(hb_blob_get_data(png.get(), &length));
    const std::unique_ptr<gchar, decltype(&g_free)> encoded(g_base64_encode(bytes, length), g_free);
    return length == 0 ? "" : fmt::format("data:image/png;base64,{}", encoded.get());
}

void ReplaceByPicture(Element& text, const std::string& url, const TextStyle& style) {
    const double size = std::stod(style.size);
    const double widthBefore = style.anchor == "middle" ? 0.5 : (style.anchor == "end" ? 1 : 0);
    const bool isCentred = style.baseline == "middle" || style.baseline == "central";
    // An image is placed by its top left corner, a text by its anchor and baseline. With size 109,
    // x 100, y 200 and a middle anchor, left is 100 - 68 = 32 and top is 200 - 101 = 99, or 200 -
    // 64 = 136 if centred vertically.
    const double left = std::stod(text.Attribute("x", "0")) - size * EMOJI_WIDTH * widthBefore;
    const double top = std::stod(text.Attribute("y", "0")) - size * (isCentred ? EMOJI_HEIGHT / 2 : EMOJI_ASCENT);

    text.name = "image";
    text.children.clear();
    text.attributes["href"] = url;
    text.attributes["x"] = fmt::to_string(left);
    text.attributes["y"] = fmt::to_string(top);
    text.attributes["width"] = fmt::to_string(size * EMOJI_WIDTH);
    text.attributes["height"] = fmt::to_string(size * EMOJI_HEIGHT);
}

void Prepare(Element& element, TextStyle style) {
    // Without quotes, a family name that ends in a number is not valid and would be ignored.
    if (element.Attribute("font-family").starts_with(GAME_FONT)) {
        element.attributes["font-family"] = fmt::format("'{}'", GAME_FONT);
    }
    // Only attributes are read here; a font size set in a style sheet has no effect on the
    // picture.
    style = {element.Attribute("font-size", style.size), element.Attribute("text-anchor", style.anchor),
             element.Attribute("dominant-baseline", style.baseline)};

    if (element.name == "text" && element.children.size() == 1) {
        if (const std::string url = FindEmoji(element.children.front().text); !url.empty()) {
            ReplaceByPicture(element, url, style);
        }
    }
    for (Element& child : element.children) {
        Prepare(child, style);
    }
}

} // namespace

void PrepareLettering(Element& sprite) {
    // Values that the sprite sets itself are kept. The name goes in without quotes, and Prepare
    // adds them when it visits the root.
    sprite.attributes.try_emplace("font-family", GAME_FONT);
    sprite.attributes.try_emplace("font-weight", "900");
    Prepare(sprite, {});
}

} // namespace baker
