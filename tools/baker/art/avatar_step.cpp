#include "baker/art/avatar_step.h"

#include <nlohmann/json.hpp>

#include "baker/art/picture.h"
#include "baker/art/sprite_source.h"
#include "baker/jobs.h"

namespace baker {

namespace {

using Json = nlohmann::json;

/// Part of every cache key: change it with any change to what the same sources bake into.
constexpr std::string_view RECIPE = "avatars 1";

constexpr std::array SHEETS = {"config/backend/avatars.svg", "art/avatars/built_in/players.svg"};

/// Returns the pictures' keys in the cache, by sprite name.
Json DrawSheet(const Bakery& bakery, const std::string& sheet, const std::string& shared) {
    Definitions definitions;
    definitions.Add(Element::Parse(shared));
    const std::vector<SpriteSource> sprites = ReadSprites("avatars/sheet", sheet, definitions);

    Json keys = Json::object();
    for (const SpriteSource& sprite : sprites) {
        keys[sprite.name] = Hash({RECIPE, sprite.svg});
    }
    RunInParallel(sprites.size(), [&](size_t index) {
        const SpriteSource& sprite = sprites[index];
        bakery.Cached(keys.at(sprite.name).get<std::string>(), ".png",
                      [&](const Path& png) { Picture::FromSvg(sprite.svg, sprite.texels).Save(png); });
    });
    return keys;
}

} // namespace

void BakeAvatars(const Bakery& bakery) {
    const std::string shared = ReadFile(bakery.assets / "art/defs.svg");
    std::vector<Path> published;
    for (const char* name : SHEETS) {
        Blaming(bakery.assets / name, [&] {
            const std::string sheet = ReadFile(bakery.assets / name);
            const Path index = bakery.Cached(Hash({RECIPE, shared, sheet}), ".json", [&](const Path& json) {
                WriteFile(json, DrawSheet(bakery, sheet, shared).dump());
            });
            const Json keys = Json::parse(ReadFile(index));
            for (const auto& [sprite, key] : keys.items()) {
                published.push_back(bakery.Publish(bakery.FromCache(key.get<std::string>(), ".png"), sprite + ".png"));
            }
        });
    }
    RemoveAllBut(bakery.out / "avatars", published);
}

} // namespace baker
