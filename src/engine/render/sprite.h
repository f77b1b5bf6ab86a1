#pragma once

#include "engine/core/codec.h"
#include "engine/render/texture.h"

#include <string>

/// Art and canvases are measured in canvas units, the world in world units.
inline constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 100;

/// The widths of the edges that a sliced sprite does not stretch.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

/// A picture to draw: a cheap handle, which may be empty. Its measures need no graphics card.
class Sprite {
public:
    struct Data {
        std::string name;
        std::shared_ptr<const Texture> texture;
        /// The texture coordinates of the lower left and the upper right corner.
        Vec2 uvMin{0, 1};
        Vec2 uvMax{1, 0};
        Vec2 size;
        Vec2 pivot{0.5f};
        SpriteBorder border;
    };

    Sprite() = default;
    explicit Sprite(Data data) : data(std::make_shared<const Data>(std::move(data))) {}

    /// A baked sprite, such as "pieces/bubble_red". The empty name gives the empty sprite; an unknown one throws.
    static Sprite Named(std::string_view name);
    /// Empty when no sprite has that name.
    static Sprite Find(std::string_view name);
    static std::vector<std::string> BakedNames();
    /// From a PNG or JPEG file's bytes, one canvas unit to a pixel; empty when they cannot be decoded.
    static Sprite FromImage(std::string bytes, std::string name = "");
    static Sprite FromPicture(Picture picture, SpriteBorder border = {});

    explicit operator bool() const { return data != nullptr; }
    bool operator==(const Sprite&) const = default;

    const std::string& Name() const { return Details().name; }
    /// In canvas units; zero when empty.
    Vec2 Size() const { return Details().size; }
    Vec2 WorldSize() const { return Size() / CANVAS_UNITS_PER_WORLD_UNIT; }
    /// From (0, 0), the lower left corner, to (1, 1).
    Vec2 Pivot() const { return Details().pivot; }
    const SpriteBorder& Border() const { return Details().border; }
    const Data& Details() const { return data ? *data : NOTHING; }

private:
    static const Data NOTHING;

    std::shared_ptr<const Data> data;
};

template <>
struct Codec<Sprite> : TextCodec<Sprite> {
    static Sprite FromText(const std::string& name) { return Sprite::Named(name); }
    static std::string ToText(const Sprite& sprite) { return sprite.Name(); }
};
