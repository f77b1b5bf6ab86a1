/*
 * Shapes text with HarfBuzz and makes the images of its glyphs. `Image` draws a glyph once and
 * keeps it: a colour font decodes the embedded PNG, while any other traces the outline into edges
 * and has them drawn as a distance field in an atlas that the fonts share. `Box` decides the size
 * of that field, so the box, the traced corner and the reserved room must agree to the texel.
 * Lengths leave here as parts of the font size, and texels and font units stay inside.
 */
#include "engine/text/font.h"

#include "engine/render/polygon.h"
#include "engine/text/distance_field.h"

#include <hb-ot.h>

namespace {

constexpr float TEXELS_PER_EM = 64;
/// The fonts measure in whole numbers: this many to the font size.
constexpr float UNITS_PER_EM = 4096;
/// How far, in texels, the straight pieces of a curve may stray from it.
constexpr float CURVE_TOLERANCE = 0.04f;

/// Collects the outline of a glyph as straight edges, in the texels of its field.
struct Tracer {
    // One texel is 64 font units, so 2048 units become 32 texels, counted from the corner of the
    // glyph's box.
    Vec2 ToTexels(float x, float y) const { return Vec2(x, y) * (TEXELS_PER_EM / UNITS_PER_EM) - corner; }

    // The exchange yields the old pen as the start of the edge and moves the pen on in one go.
    void LineTo(Vec2 point) { edges.push_back({std::exchange(pen, point), point}); }

    void CurveTo(Vec2 first, Vec2 second, Vec2 end) {
        const Vec2 start = pen;
        // The bend bounds how sharply the curve turns, and the error of straight pieces falls with
        // the square of their number. A bend of 4 gives the root of 75, about 8.66, hence 9
        // pieces; a curve without bend gets one.
        const float bend = std::max(Length(start - 2.0f * first + second), Length(first - 2.0f * second + end));
        const int steps = 1 + static_cast<int>(std::sqrt(0.75f * bend / CURVE_TOLERANCE));
        for (int step = 1; step < steps; ++step) {
            LineTo(CubicBezier(start, first, second, end, static_cast<float>(step) / steps));
        }
        // The last piece takes the given end rather than a computed one, so rounding cannot open a
        // gap in the outline.
        LineTo(end);
    }

    Vec2 corner;
    Vec2 pen;
    std::vector<FieldEdge> edges;
};

void TraceMove(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
    auto& tracer = *static_cast<Tracer*>(data);
    tracer.pen = tracer.ToTexels(x, y);
}

void TraceLine(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
    auto& tracer = *static_cast<Tracer*>(data);
    tracer.LineTo(tracer.ToTexels(x, y));
}

void TraceCurve(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float firstX, float firstY, float secondX,
                float secondY, float x, float y, void*) {
    auto& tracer = *static_cast<Tracer*>(data);
    tracer.CurveTo(tracer.ToTexels(firstX, firstY), tracer.ToTexels(secondX, secondY), tracer.ToTexels(x, y));
}

// HarfBuzz closes each contour with a line when needed and passes quadratic curves on as cubic
// ones, so three callbacks are enough. `corner` is the lower left of the glyph's box, in texels.
std::vector<FieldEdge> Trace(hb_font_t* font, unsigned glyph, Vec2 corner) {
    hb_draw_funcs_t* functions = hb_draw_funcs_create();
    hb_draw_funcs_set_move_to_func(functions, TraceMove, nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(functions, TraceLine, nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(functions, TraceCurve, nullptr, nullptr);
    Tracer tracer{.corner = corner};
    hb_font_get_glyph_shape(font, glyph, functions, &tracer);
    hb_draw_funcs_destroy(functions);
    // A member is not moved implicitly on return; without the move the edges would be copied.
    return std::move(tracer.edges);
}

/// Hands out room for fields, row by row, and begins a new texture when one is full.
struct FieldAtlas {
    // Fields stand side by side, and the next row starts above the tallest field of the current
    // one. The wrap comes before the test for a full page because it raises `cursor.y`. The caller
    // must read `page` after this call, since it may have been replaced, and fills in the texels
    // itself, after the revision has gone up.
    glm::ivec2 Reserve(glm::ivec2 size) {
        if (cursor.x + size.x > Texture::FIELD_SIDE) {
            cursor = {0, rowTop};
        }
        if (!page || cursor.y + size.y > Texture::FIELD_SIDE) {
            page = std::make_shared<Texture>();
            page->field.resize(Texture::FIELD_SIDE * Texture::FIELD_SIDE);
            cursor = {0, 0};
            rowTop = 0;
        }
        ++page->revision;
        rowTop = std::max(rowTop, cursor.y + size.y);
        return std::exchange(cursor, cursor + glm::ivec2(size.x, 0));
    }

    std::shared_ptr<Texture> page;
    glm::ivec2 cursor;
    int rowTop = 0;
};

} // namespace

// The first call loads both fonts, so it throws if either file is missing, whichever weight was
// asked for.
Font& Font::Of(FontWeight weight) {
    static Font black("/usr/share/fonts/opentype/mplus/Mplus2-Black.otf");
    static Font bold("/usr/share/fonts/opentype/mplus/Mplus2-Bold.otf");
    return weight == FontWeight::Black ? black : bold;
}

Font& Font::Emoji() {
    static Font emoji("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    return emoji;
}

Font::Font(const char* file) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file);
    if (!blob) {
        throw std::runtime_error(fmt::format("The font {} is not installed", file));
    }
    hb_face_t* face = hb_face_create(blob, 0);
    font = hb_font_create(face);
    isColored = hb_ot_color_has_png(face);
    // HarfBuzz gives positions as integers; this scale makes dividing by UNITS_PER_EM yield parts
    // of the font size.
    hb_font_set_scale(font, UNITS_PER_EM, UNITS_PER_EM);
    // The font holds its own reference to the face, and the face to the blob, so the local ones
    // can go.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Font::~Font() {
    hb_font_destroy(font);
}

// Halfway is the outline, and the value reaches 0 at 14 texels, or 14/64 of the font size. A
// distance of 0.1 is 6.4 texels and gives 0.5 - 6.4 / 28, about 0.27.
float Font::ThresholdAt(float distance) {
    return 0.5f - distance * TEXELS_PER_EM / (2 * FIELD_SPREAD);
}

bool Font::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font, character, &glyph);
}

std::vector<Font::Shaped> Font::Shape(std::u32string_view text) const {
    // Letters stay apart, so that each can be moved, revealed or stepped over by a caret.
    constexpr hb_feature_t NO_LIGATURES{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), text.size(), 0, text.size());
    // The guess that follows fills in only what is unset, so the direction must be set first to
    // hold for every script.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    // A colour font gets no feature list and so keeps its ligatures, by which several characters
    // can become one picture.
    hb_shape(font, buffer, &NO_LIGATURES, isColored ? 0 : 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    std::vector<Shaped> shaped(count);
    for (unsigned index = 0; index < count; ++index) {
        const hb_glyph_position_t& position = positions[index];
        // The cluster is an index into `text`. When characters 2 to 4 merge into one glyph, its
        // index is 2 and the next glyph's is 5.
        shaped[index] = {infos[index].codepoint, static_cast<int>(infos[index].cluster),
                         position.x_advance / UNITS_PER_EM, Vec2(position.x_offset, position.y_offset) / UNITS_PER_EM};
    }
    hb_buffer_destroy(buffer);
    return shaped;
}

Rect Font::Box(unsigned glyph) {
    const auto [entry, isNew] = boxes.try_emplace(glyph);
    if (isNew) {
        entry->second = Measure(glyph);
    }
    return entry->second;
}

Rect Font::Measure(unsigned glyph) const {
    hb_glyph_extents_t extents{};
    hb_font_get_glyph_extents(font, glyph, &extents);
    // HarfBuzz measures the height downwards from the top, as a negative number, so adding it to
    // the bearing gives the bottom.
    const Rect ink{Vec2(extents.x_bearing, extents.y_bearing + extents.height) / UNITS_PER_EM,
                   Vec2(extents.x_bearing + extents.width, extents.y_bearing) / UNITS_PER_EM};
    if (isColored || ink.IsEmpty()) {
        return ink;
    }
    const float margin = FIELD_SPREAD;
    // The field needs its spread on each side and whole texels at its borders. An ink edge at 0.05
    // is texel 3.2; less 14 that is -10.8, and the box starts at -11/64.
    return {glm::floor(ink.min * TEXELS_PER_EM - margin) / TEXELS_PER_EM,
            glm::ceil(ink.max * TEXELS_PER_EM + margin) / TEXELS_PER_EM};
}

const Sprite& Font::Image(unsigned glyph) {
    // References into an unordered_map survive later insertions, so the sprite handed out stays
    // valid as long as the font.
    const auto [entry, isNew] = images.try_emplace(glyph);
    if (isNew) {
        entry->second = isColored ? DecodePicture(glyph) : DrawField(glyph);
    }
    return entry->second;
}

Sprite Font::DrawField(unsigned glyph) {
    static FieldAtlas atlas;
    constexpr int SIDE = Texture::FIELD_SIDE;
    const Rect box = Box(glyph);
    // The box spans whole texels, but dividing and multiplying may leave a hair less; a plain cast
    // could then lose one.
    const glm::ivec2 size = glm::round(box.Size() * TEXELS_PER_EM);
    const glm::ivec2 place = atlas.Reserve(size);
    DrawDistanceField(Trace(font, glyph, box.min * TEXELS_PER_EM), size, &atlas.page->field[place.y * SIDE + place.x],
                      SIDE);
    return Sprite({.texture = atlas.page, .uvMin = Vec2(place) / Vec2(SIDE), .uvMax = Vec2(place + size) / Vec2(SIDE)});
}

Sprite Font::DecodePicture(unsigned glyph) const {
    hb_blob_t* png = hb_ot_color_glyph_reference_png(font, glyph);
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(png, &length);
    // The bytes belong to the blob, so they are copied before it is released.
    const Sprite picture = Sprite::FromImage(std::string(std::string_view(bytes, length)));
    hb_blob_destroy(png);
    return picture;
}
