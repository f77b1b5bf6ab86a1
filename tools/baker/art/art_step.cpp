/*
 * Turns the SVG files under the art folder into atlas pages and a `sprites.json` that tells where
 * each sprite lies. Each top-level folder is an area: its sprites are drawn into the cache, with a
 * JSON description to hand over to the next stage. That stage regroups the sprites by the area
 * whose pages take them, packs and draws the pages, and publishes them with the index. Cache keys
 * are hashes of what goes in, so unchanged work is skipped. Parallel jobs hand back results in
 * slots of their own, which keeps the order of the output fixed.
 */
#include "baker/art/art_step.h"

#include <array>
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
    // The path below the art folder without its extension, with forward slashes: `pieces/box/red`
    // for pieces/box/red.svg.
    std::string name;
    std::string content;
};

/// The files of one top-level folder.
struct Area {
    std::string name;
    std::vector<ArtFile> files;
};

/// A sprite as the pages take it: drawn into the cache under `key`.
struct Sprite {
    std::string name;
    // A hash of the recipe and the SVG text, so sprites with the same SVG share one picture in the
    // cache.
    std::string key;
    glm::ivec2 texels;
    glm::dvec2 size;
    glm::dvec2 pivot;
    std::array<double, 4> border;
    /// The area whose pages take it.
    std::string page;
};

ArtFile ReadArtFile(const Path& folder, const Path& path) {
    return {path, path.lexically_relative(folder).replace_extension().generic_string(), ReadFile(path)};
}

// Starts a new area whenever the first folder name changes, so it needs the files of one folder to
// come one after another; otherwise an area would appear twice.
std::vector<Area> FindAreas(const Path& folder) {
    std::vector<Area> areas;
    for (const Path& path : FindFiles(folder, ".svg")) {
        if (path == folder / "defs.svg") {
            continue;
        }
        const ArtFile file = ReadArtFile(folder, path);
        // For `pieces/box/red` this is `pieces`. Without a slash, `find` gives npos and the whole
        // name comes back, which is how the next check knows a file that lies in no area.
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

/// Reads and draws the sprites of an area, and returns them with the files they came from.
std::vector<std::pair<SpriteSource, Path>> ReadArea(const Area& area, const ArtFile& shared) {
    Definitions definitions;
    Blaming(shared.path, [&] { definitions.Add(Element::Parse(shared.content)); });

    // One slot for each file, so the jobs need no lock and the sprites keep the order of the
    // files, whichever job ends first.
    std::vector<std::vector<SpriteSource>> sourcesByFile(area.files.size());
    RunInParallel(area.files.size(), [&](size_t index) {
        const ArtFile& file = area.files[index];
        Blaming(file.path, [&] { sourcesByFile[index] = ReadSprites(file.name, file.content, definitions); });
    });

    std::vector<std::pair<SpriteSource, Path>> sprites;
    std::map<std::string, Path> owners;
    for (size_t index = 0; index < area.files.size(); ++index) {
        const Path& path = area.files[index].path;
        for (const SpriteSource& source : sourcesByFile[index]) {
            // Names must be unique within the area. `emplace` keeps the first owner when a name is
            // taken, so the error can name both files.
            if (const auto [owner, isNew] = owners.emplace(source.name, path); !isNew) {
                throw std::runtime_error(
                    fmt::format("{}: {} is also in {}", path.string(), source.name, owner->second.string()));
            }
            sprites.emplace_back(source, path);
        }
    }
    return sprites;
}

/// Draws an area's sprites into the cache and describes them.
Json DrawSprites(const Bakery& bakery, const Area& area, const ArtFile& shared) {
    const std::vector<std::pair<SpriteSource, Path>> sources = ReadArea(area, shared);
    std::vector<std::string> keys;
    Json sprites = Json::array();
    for (const auto& [source, path] : sources) {
        keys.push_back(Hash({RECIPE, source.svg}));
        // `SpritesByPage` reads this record back, perhaps from the cache of an earlier run, so a
        // change to its fields needs a new RECIPE as well as a change there.
        sprites.push_back({{"name", source.name},
                           {"key", keys.back()},
                           {"texels", {source.texels.x, source.texels.y}},
                           {"size", {source.size.x, source.size.y}},
                           {"pivot", {source.pivot.x, source.pivot.y}},
                           {"border", source.border},
                           {"page", source.page.empty() ? area.name : source.page},
                           {"file", path.string()}});
    }
    RunInParallel(sources.size(), [&](size_t index) {
        const auto& [source, path] = sources[index];
        Blaming(path, [&] {
            bakery.Cached(keys[index], ".png",
                          [&](const Path& png) { Picture::FromSvg(source.svg, source.texels).Save(png); });
        });
    });
    return sprites;
}

/// The file in the cache that describes the area's sprites. An unchanged area is not even parsed.
Path BakeArea(const Bakery& bakery, const Area& area, const ArtFile& shared) {
    // The shared definitions go into the key of each area, so a change to defs.svg bakes them all
    // anew. Chaining the hash makes the names, contents and order of the files count.
    std::string key = Hash({RECIPE, "sprites", shared.content});
    for (const ArtFile& file : area.files) {
        key = Hash({key, file.name, file.content});
    }
    // The description holds keys, not pictures. When it is found in the cache, `DrawSprites` does
    // not run, so the PNGs it names have to stay in the cache as long as it does.
    return bakery.Cached(key, ".json",
                         [&](const Path& json) { WriteFile(json, DrawSprites(bakery, area, shared).dump()); });
}

/// Returns the page's key in the cache.
std::string DrawPage(const Bakery& bakery, const PageLayout& layout, const std::vector<Sprite>& sprites) {
    // The sprites' keys stand in for their pictures: the page is drawn anew when a picture, its
    // position or the order changes, but not when only a name or pivot does.
    std::string contents;
    for (const auto& [sprite, position] : layout.placements) {
        contents += fmt::format("{} {} {}\n", sprites[sprite].key, position.x, position.y);
    }
    const std::string key = Hash({RECIPE, contents});
    bakery.Cached(key, ".png", [&](const Path& png) {
        Picture page(layout.size);
        for (const auto& [sprite, position] : layout.placements) {
            page.DrawExtruded(Picture::Load(bakery.FromCache(sprites[sprite].key, ".png")), position);
        }
        page.Save(png);
    });
    return key;
}

Json Describe(const PageLayout& layout, const std::string& key, const std::vector<Sprite>& sprites) {
    Json page = {{"key", key}, {"width", layout.size.x}, {"height", layout.size.y}};
    for (const auto& [index, position] : layout.placements) {
        const Sprite& sprite = sprites[index];
        page["sprites"][sprite.name] = {{"rect", {position.x, position.y, sprite.texels.x, sprite.texels.y}},
                                        {"size", {sprite.size.x, sprite.size.y}},
                                        {"pivot", {sprite.pivot.x, sprite.pivot.y}},
                                        {"border", sprite.border}};
    }
    return page;
}

/// Packs the sprites that the area's pages take, and draws those pages into the cache.
Json DrawPages(const Bakery& bakery, const std::string& area, const std::vector<Sprite>& sprites) {
    // Every level draws bubbles, blocks and boosters from all over the pieces.
    constexpr std::string_view AREA_OF_EVERY_LEVEL = "pieces";
    // Kept in the order of `sprites`, because the placements that `Pack` returns refer to sprites
    // by index.
    std::vector<glm::ivec2> sizes;
    for (const Sprite& sprite : sprites) {
        sizes.push_back(sprite.texels);
    }
    const std::vector<PageLayout> layouts =
        Pack(sizes, area == AREA_OF_EVERY_LEVEL ? LARGE_SHARED_PAGE_SIDE : SHARED_PAGE_SIDE);
    std::vector<Json> pages(layouts.size());
    RunInParallel(layouts.size(), [&](size_t index) {
        pages[index] = Describe(layouts[index], DrawPage(bakery, layouts[index], sprites), sprites);
    });
    return pages;
}

/// The sprites of every area, each among those of the area whose pages take it.
std::map<std::string, std::vector<Sprite>> SpritesByPage(const std::vector<Area>& areas,
                                                         const std::vector<Path>& descriptions) {
    std::map<std::string, std::vector<Sprite>> byPage;
    for (const Area& area : areas) {
        // Gives an entry even to an area whose pages take no sprite, so that the lookup below
        // knows it as an area and `at` in `Publish` does not throw.
        byPage[area.name];
    }
    for (const Path& description : descriptions) {
        for (const Json& sprite : Json::parse(ReadFile(description))) {
            const std::string page = sprite["page"];
            // A sprite may name the pages of another area than its own, and is then packed with
            // that area's sprites. A name that is no area stops the bake.
            const auto found = byPage.find(page);
            if (found == byPage.end()) {
                throw std::runtime_error(fmt::format("{}: {} asks for the pages of {}, which is no area",
                                                     sprite["file"].get<std::string>(),
                                                     sprite["name"].get<std::string>(), page));
            }
            found->second.push_back({.name = sprite["name"],
                                     .key = sprite["key"],
                                     .texels = {sprite["texels"][0], sprite["texels"][1]},
                                     .size = {sprite["size"][0], sprite["size"][1]},
                                     .pivot = {sprite["pivot"][0], sprite["pivot"][1]},
                                     .border = sprite["border"],
                                     .page = page});
        }
    }
    return byPage;
}

void Publish(const Bakery& bakery, const std::vector<Area>& areas, const std::vector<Path>& descriptions) {
    const std::map<std::string, std::vector<Sprite>> byPage = SpritesByPage(areas, descriptions);
    std::vector<Json> pagesOfAreas(areas.size());
    RunInParallel(areas.size(), [&](size_t area) {
        pagesOfAreas[area] = DrawPages(bakery, areas[area].name, byPage.at(areas[area].name));
    });

    Json index = {{"pages", Json::array()}, {"sprites", Json::object()}};
    std::vector<Path> published;
    // The pages are numbered here, after the parallel drawing and in the order of the areas, so
    // the numbers do not depend on which job ended first.
    for (size_t area = 0; area < areas.size(); ++area) {
        int pageNumber = 0;
        for (Json& page : pagesOfAreas[area]) {
            for (auto& [name, sprite] : page["sprites"].items()) {
                // The index of this page in `pages`, since both lists grow by one each round.
                // After a first area with two pages, the next area's first page has index 2,
                // though its file ends in -0.png.
                sprite["page"] = published.size();
                index["sprites"][name] = std::move(sprite);
            }
            const std::string file = fmt::format("atlas/{}-{}.png", areas[area].name, pageNumber++);
            index["pages"].push_back({{"file", file}, {"width", page["width"]}, {"height", page["height"]}});
            published.push_back(bakery.Publish(bakery.FromCache(page["key"].get<std::string>(), ".png"), file));
        }
    }
    // The order matters: the pages are in place before the index that names them is written, and
    // old pages go only after that.
    WriteIfChanged(bakery.out / "sprites.json", index.dump());
    RemoveAllBut(bakery.out / "atlas", published);
}

} // namespace

void BakeArt(const Bakery& bakery) {
    const Path folder = bakery.assets / "art";
    const ArtFile shared = ReadArtFile(folder, folder / "defs.svg");
    const std::vector<Area> areas = FindAreas(folder);
    std::vector<Path> descriptions(areas.size());
    // All areas have to be described before `Publish` starts, as the pages of one area may take
    // sprites from another.
    RunInParallel(areas.size(), [&](size_t index) { descriptions[index] = BakeArea(bakery, areas[index], shared); });
    Publish(bakery, areas, descriptions);
}

} // namespace baker
