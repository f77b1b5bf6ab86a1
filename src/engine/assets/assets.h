#pragma once

#include "engine/core/fields.h"

#include <filesystem>

/// The files that the game is made of. Each is looked for in assets/, then in baked/, then in any added root.
namespace Assets {

/// Adds a folder to search, such as the fixtures of the tests. What was parsed from it stays cached once it is removed.
void AddRoot(const std::filesystem::path& folder);
void RemoveRoot(const std::filesystem::path& folder);
/// Grows with each change of the roots, so that what is gathered from all their files can be gathered again.
int RootsVersion();

/// These take a path from a root, with its extension: "levels/12.json".
bool Exists(std::string_view path);
/// Throws for an absent file.
std::string Text(std::string_view path);
std::optional<std::string> TryText(std::string_view path);
/// A YAML file, parsed once for the process. Throws for an absent or broken one.
const Value& Document(std::string_view path);
/// The paths of all files under a folder, at any depth, sorted.
std::vector<std::string> List(std::string_view folder, std::string_view extension = "");

/// What `Load` and `LoadAll` do for any class.
std::shared_ptr<Object> LoadCatalog(std::string_view path, const std::type_info& type, Caster cast);
std::vector<std::string> CatalogsIn(std::string_view folder);
bool HasCatalog(std::string_view path);
/// Whether the object is the shared instance of a catalog.
bool IsCatalog(const Object* object);

/// The catalog catalogs/<any folders>/<path>.yaml, whose `type` names its class, joined with the files in the folder of
/// the same name. Everyone gets the same instance until the run ends. Throws for an absent or broken one.
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadCatalog(path, typeid(T), &CastTo<T>));
}

/// Null for an absent catalog.
template <class T>
std::shared_ptr<T> TryLoad(std::string_view path) {
    return HasCatalog(path) ? Load<T>(path) : nullptr;
}

/// The catalogs of a class under a folder, sorted by path.
template <class T>
std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> all;
    for (const std::string& path : CatalogsIn(folder)) {
        if (auto catalog = std::dynamic_pointer_cast<T>(Load<Object>(path))) {
            all.push_back(std::move(catalog));
        }
    }
    return all;
}

} // namespace Assets
