#pragma once

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/named_enum.h"

class Fields;

NAMED_ENUM(FontWeight, Black, Bold);

/// From the top of the capitals to the baseline. It multiplies the text's colour.
struct TextGradient {
    Color top;
    Color bottom;

    void Describe(Fields& fields);
    bool operator==(const TextGradient&) const = default;
};

/// The look of a text. The named ones are in assets/config/text_styles/. Widths and offsets are parts of the font size.
struct TextStyle {
    /// Throws for an unknown name.
    static const TextStyle& Named(std::string_view name);

    std::string name;
    FontWeight weight = FontWeight::Black;
    float size = 48;
    Color color;
    std::optional<TextGradient> gradient;
    /// At most 0.18.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    /// The underlay is a shifted copy of the outlined letters, behind them: none while this is zero.
    Vec2 underlayOffset;
    /// That of the outline unless given.
    std::optional<Color> underlayColor;
    float letterSpacing = 0;
    /// From one baseline to the next.
    float lineHeight = 1.2f;
};

/// Assets give a style by its name.
template <>
struct Codec<TextStyle> : TextCodec<TextStyle> {
    static TextStyle FromText(const std::string& name) { return TextStyle::Named(name); }
    static std::string ToText(const TextStyle& style) { return style.name; }
};
