/*
 * Lists a folder's YAML files once and maps every ending of each path, cut at slashes, to the
 * whole path, so that a short name finds its file. Of makes an index at its first request and
 * keeps it until ForgetAll.
 */
#include "engine/assets/asset_index.h"

#include "engine/assets/assets.h"

namespace {

constexpr std::string_view EXTENSION = ".yaml";

std::map<std::string, AssetIndex, std::less<>> indexes;
// Never cleared: the pointers that Find gives and the keys of byEnding point into these strings,
// which a set does not move, so they outlive ForgetAll.
std::set<std::string> lastingPaths;

} // namespace

std::vector<std::string_view> PathEndings(std::string_view path) {
    std::vector<std::string_view> endings{path};
    for (std::size_t slash = path.find('/'); slash != path.npos; slash = path.find('/', slash + 1)) {
        endings.push_back(path.substr(slash + 1));
    }
    return endings;
}

AssetIndex::AssetIndex(std::string_view folder) : folder(folder) {
    const std::size_t start = folder.size() + 1;
    for (const std::string& file : Assets::List(folder, EXTENSION)) {
        // "prefabs/ui/a.yaml" gives "ui/a".
        const std::string& path =
            *lastingPaths.insert(file.substr(start, file.size() - start - EXTENSION.size())).first;
        paths.push_back(path);
        for (const std::string_view ending : PathEndings(path)) {
            byEnding.emplace(ending, &path);
        }
    }
    std::ranges::sort(paths);
}

const AssetIndex& AssetIndex::Of(std::string_view folder) {
    const auto known = indexes.find(folder);
    return known != indexes.end() ? known->second : indexes.emplace(folder, AssetIndex(folder)).first->second;
}

void AssetIndex::ForgetAll() {
    indexes.clear();
}

const std::string* AssetIndex::Find(std::string_view path) const {
    const auto [first, last] = byEnding.equal_range(path);
    for (auto entry = first; entry != last; ++entry) {
        // A whole path wins over endings: with "b" and "a/b" present, "b" means the first rather
        // than being ambiguous.
        if (*entry->second == path) {
            return entry->second;
        }
    }
    if (std::distance(first, last) > 1) {
        throw std::invalid_argument(
            fmt::format("\"{}\" may mean {}/{} or {}", path, folder, *first->second, *std::next(first)->second));
    }
    return first != last ? first->second : nullptr;
}

const std::string& AssetIndex::Get(std::string_view path) const {
    const std::string* found = Find(path);
    if (!found) {
        throw std::invalid_argument(fmt::format("there is no \"{}\" in {}/", path, folder));
    }
    return *found;
}
