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

/// A sheet, and the folder of baked/ that receives its pictures.
struct ServedSheet {
    const char* file;
    const char* folder;
};

constexpr std::array SHEETS = {
    ServedSheet{"config/backend/avatars.svg", "avatars"},
    ServedSheet{"art/avatars/built_in/players.svg", "avatars"},
    // The special offers' downloadable templates, one folder each.
    ServedSheet{"config/backend/offer_templates/starlight.svg", "offer_templates/starlight"},
};

/// Returns the pictures' keys in the cache, by sprite name.
Json DrawSheet(const Bakery& bakery, const std::string& sheet, const std::string& shared, const std::string& folder) {
    Definitions definitions;
    definitions.Add(Element::Parse(shared));
    const std::vector<SpriteSource> sprites = ReadSprites(folder + "/sheet", sheet, definitions);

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
    std::map<std::string, std::vector<Path>> published;
    for (const auto& [name, folder] : SHEETS) {
        Blaming(bakery.assets / name, [&] {
            const std::string sheet = ReadFile(bakery.assets / name);
            const Path index = bakery.Cached(Hash({RECIPE, shared, sheet, folder}), ".json", [&](const Path& json) {
                WriteFile(json, DrawSheet(bakery, sheet, shared, folder).dump());
            });
            const Json keys = Json::parse(ReadFile(index));
            for (const auto& [sprite, key] : keys.items()) {
                published[folder].push_back(
                    bakery.Publish(bakery.FromCache(key.get<std::string>(), ".png"), sprite + ".png"));
            }
        });
    }
    for (const auto& [folder, pictures] : published) {
        RemoveAllBut(bakery.out / folder, pictures);
    }
}

} // namespace baker
