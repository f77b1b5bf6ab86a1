/*
 * Reads objects from YAML documents under "catalogs/" and shares each finished one through a map,
 * so that later calls get the same pointer. LoadCatalog resolves a path through the index, and
 * Build merges the file with those in the folder of its name before reading one object from the
 * result. The same map lets IsCatalog recognise an object by its address.
 */
#include "engine/assets/asset_index.h"
#include "engine/assets/assets.h"
#include "engine/core/per_run.h"

namespace {

/// A null entry is a catalog that is being loaded.
PerRun<std::map<std::string, std::shared_ptr<Object>>> loaded;

const AssetIndex& Index() {
    return AssetIndex::Of("catalogs");
}

const Value& FileOf(const std::string& path) {
    return Assets::Document("catalogs/" + path + ".yaml");
}

/// Whether a file lies in the folder that has the name of another.
bool IsPart(const std::string& path) {
    // For "a/b/c" this tries "a", then "a/b", but not the path itself. The binary search relies on
    // the index keeping its paths sorted.
    for (std::size_t slash = path.find('/'); slash != path.npos; slash = path.find('/', slash + 1)) {
        if (std::ranges::binary_search(Index().Paths(), path.substr(0, slash))) {
            return true;
        }
    }
    return false;
}

void Join(Value& whole, const Value& part) {
    for (const Value& member : part.Members()) {
        Value* present = whole.Find(member.Key());
        if (!present || present->IsNull()) {
            whole.Set(member.Key(), member);
        } else if (present->IsMap()) {
            Join(*present, member);
        } else if (present->IsList()) {
            for (const Value& item : member.Items()) {
                present->Add(item);
            }
        } else if (*present != member) {
            member.Fail(fmt::format("\"{}\" is already given at {}", member.Key(), present->Place()));
        }
    }
}

std::shared_ptr<Object> Build(const std::string& path) {
    // A copy, since Join writes into it.
    Value whole = FileOf(path);
    for (const std::string& other : Index().Paths()) {
        // For "fish" this takes "fish/rare" but not "fishing". The file itself drops out too, as
        // the character at its size is the terminating null.
        if (other.starts_with(path) && other[path.size()] == '/') {
            Join(whole, FileOf(other));
        }
    }
    return CodecDetail::ReadObject(typeid(Object), &CastTo<Object>, nullptr, whole, {.format = Coding::Format::Asset});
}

} // namespace

std::shared_ptr<Object> Assets::LoadCatalog(std::string_view path, const std::type_info& type, Caster cast) {
    const std::string& wholePath = Index().Get(path);
    // The null entry goes in before Build runs, so a catalog that leads back to itself finds it
    // and throws below instead of recursing without end.
    const auto [entry, isNew] = loaded->try_emplace(wholePath);
    if (isNew) {
        try {
            entry->second = Build(wholePath);
        } catch (...) {
            // A null entry left behind would make the next call report a self-reference instead of
            // trying again.
            loaded->erase(entry);
            throw;
        }
    }
    if (!entry->second) {
        throw std::invalid_argument(fmt::format("the catalog \"{}\" refers to itself", wholePath));
    }
    if (!cast(entry->second.get())) {
        throw std::invalid_argument(fmt::format("the catalog \"{}\" is no {}", wholePath, TypeName(type)));
    }
    return entry->second;
}

std::vector<std::string> Assets::CatalogsIn(std::string_view folder) {
    // Slashes on both sides match whole folder names at any depth: "ui" finds "game/ui/icons" but
    // not "gui/icons".
    const std::string within = fmt::format("/{}/", folder);
    std::vector<std::string> paths;
    for (const std::string& path : Index().Paths()) {
        if ((folder.empty() || ("/" + path).find(within) != path.npos) && !IsPart(path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

bool Assets::HasCatalog(std::string_view path) {
    return Index().Find(path) != nullptr;
}

bool Assets::IsCatalog(const Object* object) {
    return std::ranges::any_of(*loaded, [object](const auto& entry) { return entry.second.get() == object; });
}
