/*
 * Resolves asset paths against an ordered list of roots, in which the first root that holds a file
 * wins. Text, TryText and Exists go through Locate at each call, while Document keeps what it
 * parsed. A change of the roots raises the version and drops the asset indexes, but leaves parsed
 * documents as they are.
 */
#include "engine/assets/assets.h"

#include "engine/assets/asset_index.h"
#include "engine/core/yaml.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path>& Roots() {
    static std::vector<fs::path> roots{Paths::Assets(), Paths::Baked()};
    return roots;
}

/// A path may hold a name from outside, such as that of an event, and must not lead out of the roots.
bool StaysInside(const fs::path& path) {
    return path.is_relative() && std::ranges::find(path, "..") == path.end();
}

std::optional<fs::path> Locate(std::string_view path) {
    for (const fs::path& root : Roots()) {
        std::error_code unreadable;
        if (StaysInside(path) && fs::is_regular_file(root / path, unreadable)) {
            return root / path;
        }
    }
    return std::nullopt;
}

int rootsVersion = 0;

void RootsChanged() {
    ++rootsVersion;
    // References from AssetIndex::Of die here; the paths that Find gave do not.
    AssetIndex::ForgetAll();
}

} // namespace

void Assets::AddRoot(const fs::path& folder) {
    // A folder that is already listed changes nothing, so the version and the indexes stay.
    if (std::ranges::find(Roots(), folder) == Roots().end()) {
        Roots().push_back(folder);
        RootsChanged();
    }
}

void Assets::RemoveRoot(const fs::path& folder) {
    if (std::erase(Roots(), folder) > 0) {
        RootsChanged();
    }
}

int Assets::RootsVersion() {
    return rootsVersion;
}

bool Assets::Exists(std::string_view path) {
    return Locate(path).has_value();
}

std::string Assets::Text(std::string_view path) {
    const std::optional<fs::path> file = Locate(path);
    if (!file) {
        throw std::invalid_argument(fmt::format("there is no asset \"{}\"", path));
    }
    return Files::Read(*file);
}

std::optional<std::string> Assets::TryText(std::string_view path) {
    const std::optional<fs::path> file = Locate(path);
    return file ? Files::TryRead(*file) : std::nullopt;
}

const Value& Assets::Document(std::string_view path) {
    // A map does not move its entries, so references given out stay good while others are added.
    static std::map<std::string, Value, std::less<>> documents;
    const auto known = documents.find(path);
    return known != documents.end() ? known->second
                                    : documents.emplace(path, Yaml::Parse(Text(path), path)).first->second;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    // A file that several roots hold is listed once, and the set gives the sorted order.
    std::set<std::string> paths;
    for (const fs::path& root : Roots()) {
        if (!StaysInside(folder) || !fs::is_directory(root / folder)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && entry.path().native().ends_with(extension)) {
                // Relative to the root, not to the folder, so that the result can go straight to
                // Text or Document.
                paths.insert(entry.path().lexically_relative(root));
            }
        }
    }
    return {paths.begin(), paths.end()};
}
