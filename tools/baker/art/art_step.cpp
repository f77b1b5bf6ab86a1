#include "baker/art/art_step.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "baker/art/packer.h"
#include "baker/art/picture.h"
#include "baker/art/sprite_source.h"
#include "baker/jobs.h"

namespace baker {

namespace {

using Json = nlohmann::json;

/// Part of every cache key: change it with any change to what the same sources bake into.
constexpr std::string_view RECIPE = "art 3";

struct ArtFile {
    Path path;
    std::string name;
    std::string content;
};

/// The files of one top-level folder.
struct Area {
    std::string name;
    std::vector<ArtFile> files;
};

struct Sprite {
    SpriteSource source;
    Path file;
    std::string key;
    Path picture;
};

ArtFile ReadArtFile(const Path& folder, const Path& path) {
    return {path, path.lexically_relative(folder).replace_extension().generic_string(), ReadFile(path)};
}

std::vector<Area> FindAreas(const Path& folder) {
    std::vector<Area> areas;
    for (const Path& path : FindFiles(folder, ".svg")) {
        if (path == folder / "defs.svg") {
            continue;
        }
        const ArtFile file = ReadArtFile(folder, path);
        const std::string area = file.name.substr(0, file.name.find('/'));
        if (area == file.name) {
            throw std::runtime_error(fmt::format("{}: art belongs in the folder of an area", path.string()));
        }
        if (areas.empty() || areas.back().name != area) {
            areas.push_back({.name = area});
        }
        areas.back().files.push_back(file);
    }
    return areas;
}

std::vector<Sprite> ReadArea(const Area& area, const ArtFile& shared) {
    Definitions definitions;
    Blaming(shared.path, [&] { definitions.Add(Element::Parse(shared.content)); });

    std::vector<std::vector<SpriteSource>> sourcesByFile(area.files.size());
    RunInParallel(area.files.size(), [&](size_t index) {
        const ArtFile& file = area.files[index];
        Blaming(file.path, [&] { sourcesByFile[index] = ReadSprites(file.name, file.content, definitions); });
    });

    std::vector<Sprite> sprites;
    std::map<std::string, Path> owners;
    for (size_t index = 0; index < area.files.size(); ++index) {
        const Path& path = area.files[index].path;
        for (const SpriteSource& source : sourcesByFile[index]) {
            if (const auto [owner, isNew] = owners.emplace(source.name, path); !isNew) {
                throw std::runtime_error(
                    fmt::format("{}: {} is also in {}", path.string(), source.name, owner->second.string()));
            }
            sprites.push_back({.source = source, .file = path, .key = Hash({RECIPE, source.svg})});
        }
    }
    return sprites;
}

void DrawSprite(const Bakery& bakery, Sprite& sprite) {
    Blaming(sprite.file, [&] {
        sprite.picture = bakery.Cached(sprite.key, ".png", [&](const Path& png) {
            Picture::FromSvg(sprite.source.svg, sprite.source.texels).Save(png);
        });
    });
}

/// Returns the page's key in the cache.
std::string DrawPage(const Bakery& bakery, const PageLayout& layout, const std::vector<Sprite>& sprites) {
    std::string contents;
    for (const auto& [sprite, position] : layout.placements) {
        contents += fmt::format("{} {} {}\n", sprites[sprite].key, position.x, position.y);
    }
    const std::string key = Hash({RECIPE, contents});
    bakery.Cached(key, ".png", [&](const Path& png) {
        Picture page(layout.size);
        for (const auto& [sprite, position] : layout.placements) {
            page.DrawExtruded(Picture::Load(sprites[sprite].picture), position);
        }
        page.Save(png);
    });
    return key;
}

Json Describe(const PageLayout& layout, const std::string& key, const std::vector<Sprite>& sprites) {
    Json page = {{"key", key}, {"width", layout.size.x}, {"height", layout.size.y}};
    for (const auto& [sprite, position] : layout.placements) {
        const SpriteSource& source = sprites[sprite].source;
        page["sprites"][source.name] = {{"rect", {position.x, position.y, source.texels.x, source.texels.y}},
                                        {"size", {source.size.x, source.size.y}},
                                        {"pivot", {source.pivot.x, source.pivot.y}},
                                        {"border", source.border}};
    }
    return page;
}

/// Draws an area's pages into the cache and returns their descriptions.
Json DrawArea(const Bakery& bakery, const Area& area, const ArtFile& shared) {
    std::vector<Sprite> sprites = ReadArea(area, shared);
    RunInParallel(sprites.size(), [&](size_t index) { DrawSprite(bakery, sprites[index]); });

    std::vector<glm::ivec2> sizes;
    for (const Sprite& sprite : sprites) {
        sizes.push_back(sprite.source.texels);
    }
    const std::vector<PageLayout> layouts = Pack(sizes);
    std::vector<Json> pages(layouts.size());
    RunInParallel(layouts.size(), [&](size_t index) {
        pages[index] = Describe(layouts[index], DrawPage(bakery, layouts[index], sprites), sprites);
    });
    return pages;
}

/// The file in the cache that describes the area's pages. An unchanged area is not even parsed.
Path BakeArea(const Bakery& bakery, const Area& area, const ArtFile& shared) {
    std::string key = Hash({RECIPE, shared.content});
    for (const ArtFile& file : area.files) {
        key = Hash({key, file.name, file.content});
    }
    return bakery.Cached(key, ".json",
                         [&](const Path& json) { WriteFile(json, DrawArea(bakery, area, shared).dump()); });
}

void Publish(const Bakery& bakery, const std::vector<Area>& areas, const std::vector<Path>& descriptions) {
    Json index = {{"pages", Json::array()}, {"sprites", Json::object()}};
    std::vector<Path> published;
    for (size_t area = 0; area < areas.size(); ++area) {
        int pageNumber = 0;
        for (Json& page : Json::parse(ReadFile(descriptions[area]))) {
            for (auto& [name, sprite] : page["sprites"].items()) {
                sprite["page"] = published.size();
                index["sprites"][name] = std::move(sprite);
            }
            const std::string file = fmt::format("atlas/{}-{}.png", areas[area].name, pageNumber++);
            index["pages"].push_back({{"file", file}, {"width", page["width"]}, {"height", page["height"]}});
            published.push_back(bakery.Publish(bakery.FromCache(page["key"].get<std::string>(), ".png"), file));
        }
    }
    WriteIfChanged(bakery.out / "sprites.json", index.dump());
    RemoveAllBut(bakery.out / "atlas", published);
}

} // namespace

void BakeArt(const Bakery& bakery) {
    const Path folder = bakery.assets / "art";
    const ArtFile shared = ReadArtFile(folder, folder / "defs.svg");
    const std::vector<Area> areas = FindAreas(folder);
    std::vector<Path> descriptions(areas.size());
    RunInParallel(areas.size(), [&](size_t index) { descriptions[index] = BakeArea(bakery, areas[index], shared); });
    Publish(bakery, areas, descriptions);
}

} // namespace baker
