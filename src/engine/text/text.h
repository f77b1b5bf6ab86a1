#pragma once

#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

/// The key of a phrase as a field: an asset that names an unknown one is in error.
struct PhraseKey {
    std::string key;
};

template <>
struct Codec<PhraseKey> : TextCodec<PhraseKey> {
    static PhraseKey FromText(const std::string& key);
    static std::string ToText(const PhraseKey& phrase) { return phrase.key; }
};

/// A text, laid out in its node's rectangle: wrapped, and shrunk until it fits. A side of the rectangle that has no
/// length sets no limit. Sizes are in the node's units, so a text in the world has a font size such as 0.5.
///
/// The renderer's colour is that of the letters, and starts as the style's; its alpha also fades the outline.
///
/// Tags: <color=#rrggbb[aa]> or a colour's name, <size=40> or <size=80%>, <b>, <i> and <link=id>, each with its closing
/// tag; <br> and <sprite=economy/coin>.
class Text : public Renderer {
public:
    static constexpr int ALL_GLYPHS = std::numeric_limits<int>::max();

    /// Starts in the style "body".
    Text();

    void Describe(Fields& fields) override;

    const std::string& GetText() const { return text; }
    /// Costs nothing when the text is the same.
    void SetText(std::string_view value);
    /// Shows a phrase, until `SetText`.
    void SetPhrase(std::string key);
    const std::string& Phrase() const { return phrase.key; }

    const TextStyle& Style() const { return style; }
    /// Changes the look, the colour included, and keeps the font size and the alpha.
    void SetStyle(std::string_view name) { SetStyle(TextStyle::Named(name)); }
    void SetStyle(TextStyle value);
    void SetGradient(std::optional<TextGradient> gradient) { style.gradient = gradient; }
    void SetOutlineColor(Color color) { style.outlineColor = color; }
    void SetUnderlayColor(Color color) { style.underlayColor = color; }
    /// Takes the outline and the underlay of a named style; the colour, the size and the rest of the look stay.
    void SetOutlineOf(std::string_view name);

    /// Before shrinking.
    float FontSize() const { return fontSize; }
    void SetFontSize(float size);
    const TextOptions& Options() const { return options; }
    void SetOptions(const TextOptions& value);
    void SetAlign(TextAlign align);
    void SetWrap(bool wrap);
    void SetShrinkToFit(bool shrink);
    /// Switch it off for other players' words: tags are then shown as they are written.
    void SetRichText(bool rich);

    /// The size that the text needs at its full font size, when wrapped at a width; 0 is no wrapping.
    Vec2 PreferredSize(float width = 0) const;
    /// The text, style or size changed.
    Signal<> OnPreferredSizeChanged;

    const TextLayout& Layout() const;
    int GlyphCount() const { return static_cast<int>(Layout().glyphs.size()); }
    /// Puts every quad back where the layout has it and hands the glyphs out to be moved or tinted. The changes last
    /// until the next layout, which `LayoutRevision` counts.
    std::span<TextGlyph> EditGlyphs();
    int LayoutRevision() const;
    /// Only the first so many glyphs are drawn.
    int VisibleCount() const { return visibleCount; }
    void SetVisibleCount(int count) { visibleCount = count; }
    /// The id of the link under a point of the world.
    std::optional<std::string> LinkAt(Vec2 worldPoint) const;

    Rect LocalBounds() const override;
    /// The letters that show: a gleam crosses a word drawn alone among transparent ones at the word's own pace.
    Rect ShineBounds() const override;
    void Paint(Painter& painter) override;
    PaintedMesh* KeptMesh() override;

private:
    /// What a painted text looks like, besides its layout, place and colour.
    struct Look {
        int layoutRevision = -1;
        int visibleCount = 0;
        std::optional<TextGradient> gradient;
        float outlineWidth = 0;
        Color outlineColor;
        Vec2 underlayOffset;
        std::optional<Color> underlayColor;

        bool operator==(const Look&) const = default;
    };

    Look CurrentLook() const;
    template <class T>
    void SetOption(T& option, T value);
    void Invalidate();
    void PaintRim(Painter& painter, std::span<const TextGlyph> glyphs, Color color, Vec2 offset) const;
    void PaintFace(Painter& painter, const TextGlyph& glyph) const;

    std::string text;
    PhraseKey phrase;
    TextStyle style;
    float fontSize = 0;
    TextOptions options;
    int visibleCount = ALL_GLYPHS;

    mutable TextLayout layout;
    /// The rectangle that `layout` is for; nothing when it is stale.
    mutable std::optional<Rect> layoutRect;
    mutable int layoutRevision = 0;
    /// The quads as they were laid out, once code has asked to move them.
    mutable std::vector<Quad> straightQuads;
    /// Preferred sizes: unwrapped, and at the last width asked for.
    mutable std::optional<Vec2> unwrappedSize;
    mutable std::optional<std::pair<float, Vec2>> wrappedSize;
    Look painted;
    PaintedMesh paintedMesh;
};
