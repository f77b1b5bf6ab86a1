/*
 * Shows a string inside its node's rectangle by way of a layout that is made on demand and kept
 * until it goes stale. Changes to the words, the font size or the options end in `Invalidate`,
 * which drops the layout and the measured sizes; the next call of `Layout` makes a new one and
 * raises the revision. Gradient, rim colours and the visible count skip that path, and `KeptMesh`
 * notices them by comparing looks. `Paint` draws underlay, outlines and faces from the same
 * glyphs, which `EditGlyphs` lets other code move.
 */
#include "engine/text/text.h"

#include "engine/assets/phrases.h"
#include "engine/assets/shorthand.h"
#include "engine/core/fields.h"
#include "engine/render/polygon.h"
#include "engine/text/font.h"

REGISTER_TYPE(Text);
REGISTER_SHORTHAND("text", Text, "text");
REGISTER_SHORTHAND("phrase", Text, "phrase");
REGISTER_SHORTHAND("style", Text, "style");
REGISTER_SHORTHAND("fontSize", Text, "fontSize");
REGISTER_SHORTHAND("align", Text, "align");
REGISTER_SHORTHAND("outlineColor", Text, "outlineColor");
REGISTER_RENDERER_SHORTHANDS(Text);

namespace {

// Parts of the font size.
constexpr float CAPITAL_HEIGHT = 0.73f;
/// How far outlines, underlays and tails may reach out of the lines.
constexpr float INK_MARGIN = 0.25f;

// True for glyphs of a one-colour font, which are drawn as distance fields and may have a rim and
// a gradient. Inline sprites have no font, and glyphs of a coloured font keep their own colours.
bool IsLetter(const TextGlyph& glyph) {
    return glyph.hasInk && glyph.font && !glyph.font->IsColored();
}

/// The colours of the bottom and the top of a glyph's quad.
std::pair<Color, Color> GradientOf(const TextGlyph& glyph, const TextGradient& gradient) {
    // The box is in parts of the font size with the baseline at 0: a letter from 0 to 0.73 spans
    // the whole gradient, while one that ends at 0.5 stops about 0.68 of the way up.
    const Rect box = glyph.font->Box(glyph.id);
    // The quad's margin lies outside the gradient, so its corners stop at the end colours.
    return {Lerp(gradient.bottom, gradient.top, box.min.y / CAPITAL_HEIGHT),
            Lerp(gradient.bottom, gradient.top, box.max.y / CAPITAL_HEIGHT)};
}

} // namespace

PhraseKey Codec<PhraseKey>::FromText(const std::string& key) {
    // An empty key stands for no phrase, so it is not looked up.
    if (!key.empty()) {
        Phrases::Require(key);
    }
    return {key};
}

// `fontSize` reads `style`, so `style` has to stay declared before it in the class.
Text::Text() : style(TextStyle::Named("body")), fontSize(style.size) {
    SetColor(style.color);
}

void Text::Describe(Fields& fields) {
    // The style comes first: it gives the size and the colours that the fields after it may replace.
    const std::string formerStyle = style.name;
    fields("style", style);
    // Only a change of style resets these two; reading the same style again keeps a size and a
    // colour that were set since.
    if (style.name != formerStyle) {
        fontSize = style.size;
        SetColor(style.color);
    }
    Renderer::Describe(fields);
    fields("text", text);
    fields("phrase", phrase);
    fields("fontSize", fontSize);
    fields("outlineColor", style.outlineColor);
    fields("align", options.align);
    fields("verticalAlign", options.verticalAlign);
    fields("wrap", options.wrap);
    fields("shrinkToFit", options.shrinkToFit);
    fields("richText", options.richText);
    // Reading writes straight into the members, past the setters, so the caches are dropped here.
    // A phrase wins over a text given beside it.
    if (fields.IsReading()) {
        text = phrase.key.empty() ? text : Phrases::Get(phrase.key);
        Invalidate();
    }
}

void Text::SetText(std::string_view value) {
    // Cleared even when the words are equal, since the text no longer follows the phrase from here
    // on.
    phrase.key.clear();
    if (text != value) {
        text = value;
        Invalidate();
    }
}

void Text::SetPhrase(std::string key) {
    // `SetText` forgets the key, so the new one is stored after it.
    SetText(Phrases::Get(key));
    phrase.key = std::move(key);
}

void Text::SetStyle(TextStyle value) {
    style = std::move(value);
    SetColor(style.color.WithAlpha(Alpha()));
    Invalidate();
}

// The outline's width takes room from the lines, so a new layout is needed, not just a new
// picture.
void Text::SetOutlineOf(std::string_view name) {
    const TextStyle& look = TextStyle::Named(name);
    style.outlineWidth = look.outlineWidth;
    style.outlineColor = look.outlineColor;
    style.underlayOffset = look.underlayOffset;
    style.underlayColor = look.underlayColor;
    Invalidate();
}

// Stores the value and drops the caches only if it differs from the old one, which `std::exchange`
// returns. Setting the same size every frame therefore causes no new layout and no signal.
template <class T>
void Text::SetOption(T& option, T value) {
    if (std::exchange(option, value) != value) {
        Invalidate();
    }
}

void Text::SetFontSize(float size) {
    SetOption(fontSize, size);
}

void Text::SetOptions(const TextOptions& value) {
    SetOption(options, value);
}

void Text::SetAlign(TextAlign align) {
    SetOption(options.align, align);
}

void Text::SetWrap(bool wrap) {
    SetOption(options.wrap, wrap);
}

void Text::SetShrinkToFit(bool shrink) {
    SetOption(options.shrinkToFit, shrink);
}

void Text::SetRichText(bool rich) {
    SetOption(options.richText, rich);
}

// The caches are emptied before the signal, so a listener that asks for `PreferredSize` at once
// gets the new one.
void Text::Invalidate() {
    layoutRect.reset();
    unwrappedSize.reset();
    wrappedSize.reset();
    OnPreferredSizeChanged();
}

// Keeps two measurements: the unwrapped size, and the size at the last width asked for. With an
// unwrapped width of 300, a width of 400 is answered from the first, while 200 is measured and
// kept until another narrower width is asked for.
Vec2 Text::PreferredSize(float width) const {
    const auto measure = [this](float limit) {
        TextOptions fullSize = options;
        // Shrinking would hide how much room the text needs at its full size.
        fullSize.shrinkToFit = false;
        return TextLayout::Of(text, style, fontSize, fullSize, {{0, 0}, {limit, 0}}).bounds.Size();
    };
    if (!unwrappedSize) {
        unwrappedSize = measure(0);
    }
    if (width <= 0 || width >= unwrappedSize->x) {
        return *unwrappedSize;
    }
    if (!wrappedSize || wrappedSize->first != width) {
        wrappedSize = {width, measure(width)};
    }
    return wrappedSize->second;
}

const TextLayout& Text::Layout() const {
    // An empty `layoutRect` differs from any rectangle, so this catches both a call of
    // `Invalidate` and a node that changed its size.
    if (const Rect rect = node->LocalRect(); layoutRect != rect) {
        layout = TextLayout::Of(text, style, fontSize, options, rect);
        layoutRect = rect;
        // These belong to the former glyphs; `EditGlyphs` takes new ones from the new layout.
        straightQuads.clear();
        ++layoutRevision;
    }
    return layout;
}

std::span<TextGlyph> Text::EditGlyphs() {
    // Has to come first: a stale layout would otherwise be replaced later, and the edits with it.
    Layout();
    // Whoever edits them does so before each picture, and what was painted before no longer holds.
    paintedMesh.Clear();
    // The quads are copied at the first edit after a layout, before anyone has moved them. Later
    // calls restore from that copy, so movements do not add up from one picture to the next.
    if (straightQuads.empty()) {
        std::ranges::transform(layout.glyphs, std::back_inserter(straightQuads), &TextGlyph::quad);
    }
    for (std::size_t index = 0; index < straightQuads.size(); ++index) {
        layout.glyphs[index].quad = straightQuads[index];
    }
    return layout.glyphs;
}

int Text::LayoutRevision() const {
    // Brings a pending change into the count before it is read.
    Layout();
    return layoutRevision;
}

std::optional<std::string> Text::LinkAt(Vec2 worldPoint) const {
    const Vec2 point = node->InverseTransformPoint(worldPoint);
    for (const TextGlyph& glyph : Layout().glyphs) {
        // The cell comes from the origin and the advance, so moving a glyph's quad does not move
        // its link.
        if (glyph.link >= 0 && glyph.Cell().Contains(point)) {
            return layout.links[glyph.link];
        }
    }
    return std::nullopt;
}

Rect Text::LocalBounds() const {
    const float margin = Layout().fontSize * INK_MARGIN;
    Rect bounds{layout.bounds.min - margin, layout.bounds.max + margin};
    // Only edited glyphs can lie far from the lines, so the walk over all quads is spared for the
    // others.
    if (!straightQuads.empty()) {
        for (const TextGlyph& glyph : layout.glyphs) {
            bounds = bounds.Union(BoundsOf(glyph.quad));
        }
    }
    return bounds;
}

Rect Text::ShineBounds() const {
    std::optional<Rect> shown;
    // The clamp turns `ALL_GLYPHS` into the real count and a negative count into none.
    for (const TextGlyph& glyph : std::span(Layout().glyphs).first(Clamp(visibleCount, 0, GlyphCount()))) {
        if (glyph.hasInk && (!glyph.color || glyph.color->a > 0)) {
            shown = shown ? shown->Union(glyph.Cell()) : glyph.Cell();
        }
    }
    return shown ? node->LocalToWorld().Apply(*shown) : Bounds();
}

void Text::Paint(Painter& painter) {
    const auto glyphs = std::span(Layout().glyphs).first(Clamp(visibleCount, 0, GlyphCount()));
    // What lies behind the letters fades sooner than they do, or it would show through them as a dark blot.
    const Color fade = Color::White().WithAlpha(painter.IgnoreRendererColor());
    // All outlines go behind all letters, so that a thick one never covers its neighbour.
    if (style.underlayOffset != Vec2(0)) {
        PaintRim(painter, glyphs, style.underlayColor.value_or(style.outlineColor) * fade, style.underlayOffset);
    }
    if (style.outlineWidth > 0) {
        PaintRim(painter, glyphs, style.outlineColor * fade, {0, 0});
    }
    for (const TextGlyph& glyph : glyphs) {
        PaintFace(painter, glyph);
    }
}

PaintedMesh* Text::KeptMesh() {
    // The look holds the layout's revision, so a change of words, size or rectangle also empties
    // the mesh.
    if (const Look look = CurrentLook(); look != painted) {
        painted = look;
        paintedMesh.Clear();
    }
    return &paintedMesh;
}

// What `Paint` takes from the style or the visible count has to be listed here, or a change of it
// would leave the old mesh in use.
Text::Look Text::CurrentLook() const {
    return {.layoutRevision = LayoutRevision(),
            .visibleCount = visibleCount,
            .gradient = style.gradient,
            .outlineWidth = style.outlineWidth,
            .outlineColor = style.outlineColor,
            .underlayOffset = style.underlayOffset,
            .underlayColor = style.underlayColor};
}

void Text::PaintRim(Painter& painter, std::span<const TextGlyph> glyphs, Color color, Vec2 offset) const {
    // The underlay uses this threshold too, so it is as thick as the outlined letters.
    const float threshold = Font::ThresholdAt(style.outlineWidth);
    for (const TextGlyph& glyph : glyphs) {
        if (!IsLetter(glyph)) {
            continue;
        }
        Quad quad = glyph.quad;
        const float tagAlpha = glyph.color ? glyph.color->a : 1;
        for (Vertex& corner : quad) {
            // The offset is a part of each glyph's own size: 0.05 moves a glyph of size 40 by 2.
            corner.position += offset * glyph.size;
            // Of the glyph's own tint only the alpha reaches the rim: a corner at 0.5 under a tag
            // at 0.5 leaves a quarter of the rim's alpha.
            corner.color = color.WithAlpha(color.a * corner.color.a * tagAlpha);
        }
        painter.DrawDistanceField(glyph.font->Image(glyph.id), quad, threshold);
    }
}

void Text::PaintFace(Painter& painter, const TextGlyph& glyph) const {
    if (!glyph.hasInk) {
        return;
    }
    const Sprite& image = glyph.font ? glyph.font->Image(glyph.id) : glyph.sprite;
    // A colour tag replaces the renderer's colour, and below it also switches the gradient off.
    const Color face = glyph.color.value_or(GetColor().WithAlpha(1));
    std::pair<Color, Color> ends{face, face};
    if (!IsLetter(glyph)) {
        ends.first = ends.second = Color::White().WithAlpha(face.a);
    } else if (style.gradient && !glyph.color) {
        ends = GradientOf(glyph, {style.gradient->top * face, style.gradient->bottom * face});
    }
    Quad quad = glyph.quad;
    for (Vertex& corner : quad) {
        // Top and bottom are told apart by the texture coordinate, not the position, so a turned
        // glyph keeps its gradient.
        corner.color = corner.color * (corner.uv.y > 0 ? ends.second : ends.first);
    }
    if (IsLetter(glyph)) {
        painter.DrawDistanceField(image, quad, Font::ThresholdAt(0));
    } else if (image) {
        painter.DrawQuad(image, quad);
    }
}
