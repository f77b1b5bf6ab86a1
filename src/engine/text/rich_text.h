#pragma once

#include "engine/render/sprite.h"

/// A text with its tags taken out, and what they said of each character.
struct RichText {
    /// Stands in the text for an inline sprite.
    static constexpr char32_t SPRITE_MARK = U'\uFFFC';

    struct Format {
        float size = 0;
        std::optional<Color> color;
        bool isBold = false;
        bool isItalic = false;
        /// An index into `links`, or -1.
        int link = -1;
        Sprite sprite;

        bool operator==(const Format&) const = default;
    };

    /// What is not a well-formed, known tag stays as it is written.
    static RichText Parse(std::string_view text, float fontSize, bool readsTags);

    std::u32string characters;
    /// One for each character.
    std::vector<Format> formats;
    std::vector<std::string> links;
};
