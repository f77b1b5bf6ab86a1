/*
 * Makes sprite handles from the baked atlas pages, from an image's bytes or from a picture. The
 * baked index is read at the first look-up and then kept; it gives each page one texture, shared
 * by the sprites cut from it. Textures get a function that loads their pixels, so names and sizes
 * are known without decoding a page.
 */
#include "engine/render/sprite.h"

#include "engine/platform/files.h"
#include "engine/platform/paths.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using SpriteTable = std::map<std::string, Sprite, std::less<>>;

std::shared_ptr<const Texture> TextureOf(std::function<Picture()> load) {
    const auto texture = std::make_shared<Texture>();
    texture->load = std::move(load);
    return texture;
}

Picture LoadPage(const std::filesystem::path& file) {
    std::optional<Picture> picture = Picture::Decode(Files::Read(file));
    if (!picture) {
        throw std::runtime_error(file.string() + " is damaged");
    }
    return std::move(*picture);
}

Vec2 PairAt(const Json& numbers, int first = 0) {
    return {numbers.at(first).get<float>(), numbers.at(first + 1).get<float>()};
}

SpriteTable ReadBakedSprites() {
    const Json index = Json::parse(Files::Read(Paths::Baked() / "sprites.json"));
    const Json& pages = index.at("pages");
    std::vector<std::shared_ptr<const Texture>> textures;
    for (const Json& page : pages) {
        // The bound path is a copy, so the loader can run after this function has returned.
        textures.push_back(TextureOf(std::bind(LoadPage, Paths::Baked() / page.at("file").get<std::string>())));
    }

    SpriteTable sprites;
    for (const auto& [name, sprite] : index.at("sprites").items()) {
        const int page = sprite.at("page");
        const Vec2 pageSize(pages.at(page).at("width").get<float>(), pages.at(page).at("height").get<float>());
        // The rect is left, top, width and height in pixels. On a page of 1024 by 512, a rect of
        // 256, 128, 64, 32 runs from (0.25, 0.25) to (0.3125, 0.3125). Since v grows downwards
        // here, the lower left corner takes the larger v, 0.3125.
        const Vec2 topLeft = PairAt(sprite.at("rect")) / pageSize;
        const Vec2 bottomRight = topLeft + PairAt(sprite.at("rect"), 2) / pageSize;
        const Json& border = sprite.at("border");
        sprites[name] = Sprite({.name = name,
                                .texture = textures.at(page),
                                .uvMin = {topLeft.x, bottomRight.y},
                                .uvMax = {bottomRight.x, topLeft.y},
                                .size = PairAt(sprite.at("size")),
                                .pivot = PairAt(sprite.at("pivot")),
                                .border = {border.at(0), border.at(1), border.at(2), border.at(3)}});
    }
    return sprites;
}

const SpriteTable& BakedSprites() {
    // Read once, on first use. If reading throws, the next call tries again.
    static const SpriteTable sprites = ReadBakedSprites();
    return sprites;
}

} // namespace

const Sprite::Data Sprite::NOTHING;

Sprite Sprite::Named(std::string_view name) {
    const Sprite sprite = Find(name);
    if (!sprite && !name.empty()) {
        throw std::runtime_error(fmt::format("There is no sprite \"{}\"", name));
    }
    return sprite;
}

Sprite Sprite::Find(std::string_view name) {
    // The table's `std::less<>` allows a search by view, without building a string.
    const auto found = BakedSprites().find(name);
    return found == BakedSprites().end() ? Sprite() : found->second;
}

std::vector<std::string> Sprite::BakedNames() {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : BakedSprites()) {
        names.push_back(name);
    }
    return names;
}

Sprite Sprite::FromImage(std::string bytes, std::string name) {
    const std::optional<Picture> picture = Picture::Decode(bytes);
    if (!picture) {
        return {};
    }
    // The bytes were decoded above to learn the size and to refuse bad data; the loader keeps them
    // and decodes them afresh. The default texture coordinates cover the whole picture.
    return Sprite({.name = std::move(name),
                   .texture = TextureOf([bytes = std::move(bytes)] { return Picture::Decode(bytes).value(); }),
                   .size = Vec2(picture->width, picture->height)});
}

Sprite Sprite::FromPicture(Picture picture, SpriteBorder border) {
    // Taken before the picture moves into the loader, which returns a copy and so can run more
    // than once.
    const Vec2 size(picture.width, picture.height);
    return Sprite(
        {.texture = TextureOf([picture = std::move(picture)] { return picture; }), .size = size, .border = border});
}
